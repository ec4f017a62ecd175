#include "platform/core/component_list.hpp"

#include "platform/core/component.hpp"

namespace engine {

namespace {
constexpr std::size_t no_slot = static_cast<std::size_t>(-1);
}

ComponentList::ComponentList()
    : updates_(Component::hook_update, true),
      late_updates_(Component::hook_late_update, false),
      fixed_updates_(Component::hook_fixed_update, false) {}

void ComponentList::add(Component& c) {
    c.in_pending_list_ = true;
    c.list_slot_ = pending_.size();
    pending_.push_back(&c);
}

void ComponentList::remove(Component& c) {
    if (c.list_slot_ == no_slot) return;
    updates_.drop(c);
    late_updates_.drop(c);
    fixed_updates_.drop(c);
    auto& list = c.in_pending_list_ ? pending_ : live_;
    if (c.list_slot_ < list.size() && list[c.list_slot_] == &c) {
        list[c.list_slot_] = nullptr;
        ++holes_;
        if (!c.in_pending_list_) ++live_holes_;
    }
    c.list_slot_ = no_slot;
}

void ComponentList::merge() {
    if (holes_ == 0 && pending_.empty()) return;  // the common frame: nothing to do
    // Closing gaps renumbers every component behind them (a line each): wait until they are many.
    if (live_holes_ > live_.size() / 4) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < live_.size(); ++i) {
            if (Component* c = live_[i]) {
                c->list_slot_ = out;
                live_[out++] = c;
            }
        }
        live_.resize(out);
        live_holes_ = 0;
        updates_.compact();
        late_updates_.compact();
        fixed_updates_.compact();
    }
    // Joining at the end keeps every slot in front as it is.
    for (Component* c : pending_) {
        if (!c) continue;
        c->in_pending_list_ = false;
        c->list_slot_ = live_.size();
        live_.push_back(c);
    }
    pending_.clear();
    holes_ = live_holes_;
}

void ComponentList::set_hooks(Component& c, std::uint8_t hooks) {
    for (HookList* list : {&updates_, &late_updates_, &fixed_updates_}) {
        const bool on = (hooks & list->bit()) != 0;
        if (on == ((c.hook_on_ & list->bit()) != 0)) continue;
        // A component seen running the base hook never runs it again: its entry goes instead
        // of staying switched off for every walk to step over.
        if (!on && (c.unused_hooks_ & list->bit()))
            list->drop(c);
        else
            list->set(c, on);
    }
}

void ComponentList::want_start(Component& c) {
    start_requests_.push_back(c.handle());
}

std::vector<Handle<Component>> ComponentList::take_start_requests() {
    std::vector<Handle<Component>> out;
    out.swap(start_requests_);
    return out;
}

}  // namespace engine
