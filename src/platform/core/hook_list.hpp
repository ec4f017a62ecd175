#pragma once
// The components one frame hook (update, late_update or fixed_update) runs on, in the order
// of the scene's component list, so a pass visits only those that do the work instead of
// every component. Entries stay sorted by their component's slot in that list; a component
// that stops running keeps its entry switched off, so a pooled object switched on again
// takes its place back without moving the others. Entries may be switched and inserted
// during a walk: one ahead of the walk is visited in this walk, one behind it is not.
// A clocked list (update) keeps each component's UpdateClock in its entry, so a walk
// moves those clocks on by itself and calls only the components that have work.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/update_clock.hpp"

namespace engine {

class Component;

class HookList {
public:
    HookList(std::uint8_t bit, bool clocked) : bit_(bit), clocked_(clocked) {}

    // Switches c's entry on or off, inserting it at its place when it has none.
    void set(Component& c, bool on);
    // Forgets c (it is being freed, or will never run this hook again).
    void drop(Component& c);
    // After the component list was compacted: slots follow it, freed entries go, and
    // switched-off ones too when they outnumber the running ones by far.
    void compact();

    // Calls f on every switched-on entry, in order. Not re-entrant.
    template <class F>
    void for_each(F&& f) {
        for_each_clocked(0.0f, 0.0f, f);  // entries of an unclocked list have no clock
    }
    // The same walk, except that a component with a clock is called only when the frame
    // (scaled or unscaled dt, as its clock asks) does more than move that clock on.
    template <class F>
    void for_each_clocked(float scaled_dt, float unscaled_dt, F&& f) {
        if (dead_ > dead_kept) compact();
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            // A clocked entry's own record is what the walk reads first.
            if (cursor_ + prefetch_ahead < entries_.size())
                if (const Entry& ahead = entries_[cursor_ + prefetch_ahead]; ahead.on)
                    __builtin_prefetch(ahead.clock ? static_cast<const void*>(ahead.clock) : ahead.c);
            Entry e = entries_[cursor_];
            if (!e.on) continue;
            if (e.clock && e.clock->absorb(scaled_dt, unscaled_dt)) continue;
            f(*e.c);
        }
        cursor_ = no_walk;
    }

    [[nodiscard]] std::uint8_t bit() const { return bit_; }
    [[nodiscard]] std::size_t running() const { return running_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::size_t slot;    // the component's slot in the scene's list
        Component* c;        // nullptr once freed
        UpdateClock* clock;  // the component's, on a clocked list
        bool on;
    };
    static constexpr std::size_t no_walk = static_cast<std::size_t>(-1);
    static constexpr std::size_t prefetch_ahead = 8;
    // Entries of freed components a walk steps over before it closes the gaps itself.
    static constexpr std::size_t dead_kept = 64;

    [[nodiscard]] std::size_t position_of(std::size_t slot) const;

    std::vector<Entry> entries_;
    std::size_t running_ = 0;
    std::size_t dead_ = 0;  // entries whose component was forgotten
    std::size_t cursor_ = no_walk;
    std::uint8_t bit_;
    bool clocked_;
};

}  // namespace engine
