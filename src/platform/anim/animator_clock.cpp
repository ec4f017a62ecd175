// How far the update pass may move an animator's time on by itself: up to the next moment
// at which a frame of advance() would do more than add time (an event, a sprite frame, the
// state's end, an exit that holds), and not at all while it has a transition to test or an
// entry to flush.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/animator.hpp"

namespace engine {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// A little short of x: near the bound, sums made in another order are left to advance() itself.
double short_of(double x) {
    return std::isfinite(x) ? x - 1e-9 * (1.0 + std::abs(x)) : x;
}

// A state that has played to its end and has nowhere to go: it stands there.
bool holds_its_end(const AnimatorState& s, double t) {
    return !s.loop && t == static_cast<double>(s.length) && s.next.empty();
}

}  // namespace

void Animator::arm_clock() {
    UpdateClock& k = *clock_;
    k.hold();
    k.rate = 0.0f;
    const AnimatorState* s = state();
    if (!s) {
        k.until = infinity;  // nothing plays: advance() returns at once
        return;
    }
    if (entry_pending_ || !settled_) return;
    if (s->speed > 0.0f) {
        if (!holds_its_end(*s, k.time)) k.rate = s->speed;
    }
    k.until = short_of(next_boundary(*s));
}

double Animator::next_boundary(const AnimatorState& s) const {
    const double t = clock_->time;
    const double len = s.length;
    const bool finished = holds_its_end(s, t);
    double until = infinity;
    if (!s.frames.sprites.empty()) {
        // A target found lazily, or a frame not shown yet: advance() looks every frame.
        if (!sprite_setter_) return -infinity;
        const int n = static_cast<int>(s.frames.sprites.size());
        const double fr = s.frames.frame_rate;
        const double raw = std::floor(t * fr);
        int f = static_cast<int>(raw);
        f = s.loop ? f % n : std::min(f, n - 1);
        if (f != frame_) return -infinity;
        if (!finished && n > 1 && fr > 0.0 && (s.loop || raw < n - 1)) until = (raw + 1.0) / fr;
    }
    if (s.speed <= 0.0f) return until;  // a still state: only the frame check above
    if (!s.loop && !finished) until = std::min(until, len);
    for (int ti : s.on_exit_time) {
        const AnimatorTransition& tr = controller_->transitions[static_cast<std::size_t>(ti)];
        if (!holds(tr)) continue;  // values change only through calls that look again
        const double at = tr.exit_time * len;
        double when;
        if (s.loop && tr.exit_time < 1.0f && len > 0.0) {
            when = (std::floor((t - at) / len) + 1.0) * len + at;
            if (when <= t) when += len;
        } else {
            when = std::max(t, at);
        }
        until = std::min(until, when);
    }
    if (s.events.empty()) return until;
    if (s.loop && len <= 0.0) return -infinity;
    if (s.loop) {
        const double k0 = std::floor(t / len);
        for (double k = k0 - 1.0; k <= k0 + 1.0; k += 1.0) {
            for (const auto& e : s.events) {
                const double at = k * len + e.time;
                if (at > t) {
                    until = std::min(until, at);
                    break;
                }
            }
        }
    } else {
        for (const auto& e : s.events) {
            if (e.time > t) {
                until = std::min(until, static_cast<double>(e.time));
                break;
            }
        }
    }
    return until;
}

}  // namespace engine
