/*
 * Passes fluent settings on to a tween's shared state, which the handle holds only weakly. The
 * setters go through live() and do nothing when it returns null; kill() leaves those checks to
 * end_tween().
 */
#include "platform/anim/tween_handle.hpp"

#include "platform/anim/tween_state.hpp"

namespace engine {

TweenState* TweenHandle::live() const {
    // The lock ends on return, so the raw pointer must be used at once and not stored.
    auto s = state_.lock();
    return s && !s->done && s->track->alive() ? s.get() : nullptr;
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (auto* s = live()) s->ease = e;
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (auto* s = live()) s->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::speed_based() {
    if (auto* s = live()) s->speed_based = true;
    return *this;
}

TweenHandle& TweenHandle::unscaled() {
    if (auto* s = live()) s->unscaled = true;
    return *this;
}

TweenHandle& TweenHandle::on_complete(std::function<void()> fn) {
    // Read at completion rather than at the start, so it can still be replaced mid-run.
    if (auto* s = live()) s->on_complete = std::move(fn);
    return *this;
}

void TweenHandle::kill(bool complete) {
    // Keeps the state alive across the callback even if the system drops it meanwhile.
    if (auto s = state_.lock()) end_tween(*s, complete);
}

bool TweenHandle::active() const {
    return live() != nullptr;
}

}  // namespace engine
