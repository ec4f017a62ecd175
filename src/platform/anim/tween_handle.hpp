#pragma once
// Reference to a running tween with fluent settings:
//   tween_position(obj, target, 0.5f).ease(Ease::out_back).delay(0.2f).on_complete([] { ... });
// Settings are read when the tween starts (after its delay), so set them right away.
// A handle to a finished, killed or target-destroyed tween reads as not active and
// ignores every call.

#include <functional>
#include <memory>

#include "platform/anim/ease.hpp"

namespace engine {

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle& ease(Ease e);
    // Seconds of the tween's clock before it starts; the start value is read then.
    TweenHandle& delay(float seconds);
    // The duration given at creation is read as units per second.
    TweenHandle& speed_based();
    // Runs on unscaled time, so it keeps going while the game is paused.
    TweenHandle& unscaled();
    // Called once when the end value is reached (or by kill(true)); never when the
    // target was destroyed.
    TweenHandle& on_complete(std::function<void()> fn);

    void kill(bool complete = false);
    [[nodiscard]] bool active() const;

private:
    [[nodiscard]] TweenState* live() const;

    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
