#pragma once
// A list of handlers that a widget calls, such as a button's on_click.

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class UiEvent {
public:
    void add_listener(std::function<void()> fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void remove_all_listeners() { listeners_.clear(); }
    [[nodiscard]] std::size_t listener_count() const { return listeners_.size(); }
    // Handlers may add or clear listeners; the ones present at the call all run.
    void invoke() const {
        auto copy = listeners_;
        for (auto& fn : copy) fn();
    }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
