// Animator playback: time, transitions, events.
#include <cmath>
#include <limits>

#include "platform/anim/animator.hpp"
#include "platform/core/game_object.hpp"

namespace engine {
namespace {

// Bounds the work of one frame: state hops (a chain of zero-length states) and
// loop passes (a tiny looping state at a huge step).
constexpr int max_hops = 64;
constexpr double max_passes = 10000.0;

bool test(const AnimatorCondition& c, float v) {
    switch (c.mode) {
        case ConditionMode::when_true:
            return v != 0.0f;
        case ConditionMode::when_false:
            return v == 0.0f;
        case ConditionMode::greater:
            return v > c.threshold;
        case ConditionMode::less:
            return v < c.threshold;
        case ConditionMode::equals:
            return v == c.threshold;
        case ConditionMode::not_equal:
            return v != c.threshold;
    }
    return false;
}

}  // namespace

struct Animator::ExitStop {
    double time = 0.0;
    const AnimatorTransition* transition = nullptr;
};

bool Animator::holds(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int p = c.parameter_index;
        if (p < 0 || !test(c, values_[static_cast<std::size_t>(p)])) return false;
    }
    return true;
}

void Animator::take(const AnimatorTransition& t) {
    // Triggers are spent by the transition that used them.
    for (const auto& c : t.conditions) {
        auto p = static_cast<std::size_t>(c.parameter_index);
        if (controller_->parameters[p].kind == AnimatorParameterKind::trigger) values_[p] = 0.0f;
    }
    enter(t.to_index, 0.0);
}

// Transitions without exit time; any-state ones first, then in list order. One per frame.
bool Animator::try_condition_transition() {
    if (settled_) return false;
    for (int ti : state()->on_condition) {
        const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(ti)];
        if (!holds(t)) continue;
        take(t);
        return true;
    }
    settled_ = true;
    return false;
}

// Earliest moment in [from, to] at which an exit-time transition whose conditions
// hold may leave the current state.
bool Animator::find_exit_stop(double from, double to, ExitStop& stop) const {
    const AnimatorState* s = state();
    const double len = s->length;
    bool found = false;
    stop.time = std::numeric_limits<double>::infinity();
    for (int ti : s->on_exit_time) {
        const AnimatorTransition& t = controller_->transitions[static_cast<std::size_t>(ti)];
        if (!holds(t)) continue;
        double at = t.exit_time * len;
        double when;
        if (s->loop && t.exit_time < 1.0f && len > 0.0) {
            // Each loop at the same fraction: the first one after from.
            double k = std::floor((from - at) / len) + 1.0;
            when = k * len + at;
            if (when <= from) when += len;
        } else {
            when = std::max(from, at);
        }
        if (when <= to && when < stop.time) {
            stop = {when, &t};
            found = true;
        }
    }
    return found;
}

void Animator::advance(float dt) {
    step(dt);
    arm_clock();
}

void Animator::step(float dt) {
    const float speed = clock_->scale;
    if (!controller_ || state_ < 0 || !attached() || speed <= 0.0f || dt <= 0.0f) return;
    if (!flush_entry()) return;
    try_condition_transition();

    double remaining = static_cast<double>(dt) * speed;
    for (int hop = 0; hop < max_hops && (remaining > 0.0 || entry_pending_); ++hop) {
        if (!flush_entry()) return;
        const AnimatorState& s = *state();
        if (s.speed <= 0.0f) return;  // a still state holds until something leaves it
        const double rate = s.speed;
        const double start = clock_->time;
        double stop = start + remaining * rate;
        bool ends = false;
        if (!s.loop && stop >= s.length) {
            stop = s.length;
            ends = true;
        }
        ExitStop exit;
        bool leaves = find_exit_stop(start, stop, exit);
        if (leaves) stop = exit.time;
        if (!fire_range(start, stop)) return;
        clock_->time = stop;
        show_frame();
        if (!leaves && (!ends || s.next.empty())) return;  // the step is used up, or the state holds
        remaining = std::max(0.0, remaining - (stop - start) / rate);
        if (leaves)
            take(*exit.transition);
        else
            enter(s.next_index, 0.0);
    }
}

bool Animator::flush_entry() {
    if (!entry_pending_) return true;
    entry_pending_ = false;
    for (const auto& e : state()->events) {
        if (e.time > 0.0f) break;
        if (!fire(e)) return false;
    }
    return true;
}

// Events at times in (from, to], on every loop pass that range covers.
bool Animator::fire_range(double from, double to) {
    const AnimatorState& s = *state();
    if (to <= from || s.events.empty()) return true;
    const double len = s.length;
    double first = 0.0, last = 0.0;
    if (s.loop && len > 0.0) {
        first = std::floor(from / len);
        last = std::min(std::floor(to / len), first + max_passes);
    }
    for (double k = first; k <= last; k += 1.0) {
        for (const auto& e : s.events) {
            double at = k * len + e.time;
            if (at > to) break;
            if (at > from && !fire(e)) return false;
        }
    }
    return true;
}

// A handler may swap the controller: the caller's state and event stay valid through the call
// (kept here), and a false return tells it to let go of them at once.
bool Animator::fire(const AnimationEvent& e) {
    const auto keep = controller_;
    Handle<Component> self = handle();
    const std::uint64_t serial = serial_;
    GameObject& obj = game_object();
    // Collected first: a receiver may add or remove components.
    std::vector<Handle<Component>> receivers;
    for (std::size_t i = 0; i < obj.component_count(); ++i) {
        Component& c = obj.component(i);
        if (dynamic_cast<AnimationEventReceiver*>(&c)) receivers.push_back(c.handle());
    }
    for (const auto& h : receivers) {
        Component* c = h.get();
        if (c && !c->destroy_pending())
            dynamic_cast<AnimationEventReceiver*>(c)->on_animation_event(e.handler, e.arg);
        if (!self) return false;
    }
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].name != e.handler) continue;
        EventHandler fn = handlers_[i].fn;  // the list may grow meanwhile
        fn(e.arg);
        if (!self) return false;
    }
    return serial_ == serial && is_active_and_enabled() && !destroy_pending() && clock_->scale > 0.0f;
}

}  // namespace engine
