/*
 * Keeps a sorted array of entries for one hook and mirrors each entry's state in its component's
 * bit masks. Switching flips a flag in place, and dropping only blanks the entry, so neither moves
 * anything during a walk. Insertion does move entries and therefore corrects the walk's cursor.
 * Compaction later closes the gaps and takes over the new slots.
 */
#include "platform/core/hook_list.hpp"

#include <algorithm>

#include "platform/core/component.hpp"

namespace engine {

namespace {
// Switched-off entries cost a skipped slot per walk; only a large surplus is worth the
// insertions that bring them back.
constexpr std::size_t kept_off_entries = 1024;
}  // namespace

// Binary search for the first entry whose slot is not below the given one; it may be the end or
// another component's entry, so callers check what they find.
std::size_t HookList::position_of(std::size_t slot) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), slot,
                               [](const Entry& e, std::size_t s) { return e.slot < s; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void HookList::set(Component& c, bool on) {
    const std::size_t slot = c.list_slot_;
    const std::size_t i = position_of(slot);
    if (i < entries_.size() && entries_[i].slot == slot && entries_[i].c == &c) {
        Entry& e = entries_[i];
        if (e.on == on) return;
        e.on = on;
        if (on) {
            ++running_;
            c.hook_on_ |= bit_;
        } else {
            --running_;
            c.hook_on_ &= static_cast<std::uint8_t>(~bit_);
        }
        return;
    }
    // Switching off a component that has no entry needs no record.
    if (!on) return;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i),
                    Entry{slot, &c, clocked_ ? c.update_clock() : nullptr, true});
    ++running_;
    c.hook_entries_ |= bit_;
    c.hook_on_ |= bit_;
    // An entry behind the walk moves the walk's own entry one on.
    if (cursor_ != no_walk && i <= cursor_) ++cursor_;
}

void HookList::drop(Component& c) {
    if (!(c.hook_entries_ & bit_)) return;
    const std::size_t i = position_of(c.list_slot_);
    if (i < entries_.size() && entries_[i].c == &c) {
        if (entries_[i].on) --running_;
        entries_[i].c = nullptr;
        entries_[i].on = false;
        ++dead_;
    }
    // With the bit cleared, a second drop returns at once and the dead entry is not counted twice.
    c.hook_entries_ &= static_cast<std::uint8_t>(~bit_);
    c.hook_on_ &= static_cast<std::uint8_t>(~bit_);
}

// Must not run inside a walk, since it moves entries without adjusting the cursor.
void HookList::compact() {
    std::size_t off = 0;
    for (const Entry& e : entries_)
        if (e.c && !e.on) ++off;
    // With 100 running, switched-off entries go once there are more than 1224.
    const bool drop_off = off > 2 * running_ + kept_off_entries;
    std::size_t out = 0;
    for (Entry e : entries_) {
        if (!e.c) continue;
        if (!e.on && drop_off) {
            e.c->hook_entries_ &= static_cast<std::uint8_t>(~bit_);
            continue;
        }
        // Order survives only if the component list kept its relative order when it was compacted.
        e.slot = e.c->list_slot_;
        entries_[out++] = e;
    }
    entries_.resize(out);
    dead_ = 0;
}

}  // namespace engine
