#pragma once
// Flat list of the scene's components, so that per-frame hooks never walk the
// tree. Components attached during a frame wait in a pending list and join at
// the next start pass; removed ones leave an empty slot that a start pass
// compacts away once they are many, so iteration may add and remove freely.
// Each frame hook walks its own list of the components it runs on, in the
// same order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/hook_list.hpp"

namespace engine {

class Component;

class ComponentList {
public:
    ComponentList();
    void add(Component& c);
    void remove(Component& c);
    // Joins pending components and drops empty slots.
    void merge();
    // Remember a component that should start at the next start pass.
    void want_start(Component& c);
    std::vector<Handle<Component>> take_start_requests();
    // Puts c on or takes it off each hook's list: bit set in `hooks` = runs that hook.
    void set_hooks(Component& c, std::uint8_t hooks);

    [[nodiscard]] HookList& updates() { return updates_; }
    [[nodiscard]] HookList& late_updates() { return late_updates_; }
    [[nodiscard]] HookList& fixed_updates() { return fixed_updates_; }

    // Calls f on every listed (not pending) component; slots emptied meanwhile are skipped.
    template <class F>
    void for_each(F&& f) {
        for (std::size_t i = 0; i < live_.size(); ++i)
            if (Component* c = live_[i]) f(*c);
    }
    // Listed and pending components alike.
    template <class F>
    void for_each_all(F&& f) {
        for_each(f);
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (Component* c = pending_[i]) f(*c);
    }
    // Components registered, listed or pending.
    [[nodiscard]] std::size_t size() const { return live_.size() + pending_.size() - holes_; }

private:
    std::vector<Component*> live_;     // non-owning; slots are cleared by the component
    std::vector<Component*> pending_;  // non-owning
    std::vector<Handle<Component>> start_requests_;
    std::size_t holes_ = 0;       // emptied slots in both lists
    std::size_t live_holes_ = 0;  // of them, in the listed one
    HookList updates_;
    HookList late_updates_;
    HookList fixed_updates_;
};

}  // namespace engine
