/*
 * Takes one tween from waiting through running to done, which is final. advance_tween() moves it
 * by time, and end_tween() cuts it short.
 */
#include "platform/anim/tween_state.hpp"

#include <utility>

namespace engine {
namespace {

void start(TweenState& t) {
    float distance = t.track->begin(t.ease);
    // A distance of 10 at 5 units per second gives a span of 2 seconds.
    if (t.speed_based)
        t.span = t.duration > 0.0f ? distance / t.duration : 0.0f;
    else
        t.span = t.duration;
    t.started = true;
}

void complete(TweenState& t) {
    t.track->finish();
    t.done = true;
    // Moved out first: the callback may kill this tween or start new ones.
    auto fn = std::move(t.on_complete);
    t.on_complete = nullptr;
    if (fn) fn();
}

}  // namespace

void advance_tween(TweenState& t, float dt) {
    if (t.done) return;
    if (!t.track->alive()) {
        t.done = true;
        return;
    }
    if (!t.started) {
        t.waited += dt;
        if (t.waited < t.delay) return;
        // Time past the delay counts toward the tween: 0.25 waited against a delay of 0.2 leaves
        // 0.05.
        dt = t.waited - t.delay;
        start(t);
    }
    t.elapsed += dt;
    // A zero span completes here instead of reaching the division below.
    if (t.elapsed >= t.span)
        complete(t);
    else
        t.track->seek(t.elapsed / t.span);
}

void end_tween(TweenState& t, bool complete_it) {
    if (t.done) return;
    if (!complete_it || !t.track->alive()) {
        t.done = true;
        return;
    }
    if (!t.started) start(t);
    complete(t);
}

}  // namespace engine
