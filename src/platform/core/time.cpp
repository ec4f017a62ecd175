/*
 * Turns real frame lengths into scaled time and whole fixed steps: begin_frame fills the
 * accumulator that take_fixed_steps drains.
 */
#include "platform/core/time.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float frame lengths rarely sum to exact multiples of the fixed step.
constexpr double step_epsilon = 1e-6;
}  // namespace

// The floor keeps the loop in take_fixed_steps finite; a step of 0 would never drain the
// accumulator.
void Time::set_fixed_delta_time(float dt) {
    fixed_delta_time_ = std::max(dt, 1e-4f);
}

void Time::set_maximum_delta_time(float dt) {
    maximum_delta_time_ = std::max(dt, 1e-4f);
}

void Time::begin_frame(float real_seconds) {
    float real = std::max(real_seconds, 0.0f);
    ++frame_count_;
    unscaled_delta_time_ = real;
    unscaled_time_ += real;
    delta_time_ = std::min(real * time_scale_, maximum_delta_time_);
    time_ += delta_time_;
    fixed_accumulator_ += delta_time_;
}

// With 0.02 s steps, a 0.05 s frame gives 2 and leaves 0.01 s for the next frame.
int Time::take_fixed_steps() {
    int steps = 0;
    while (fixed_accumulator_ + step_epsilon >= fixed_delta_time_) {
        fixed_accumulator_ -= fixed_delta_time_;
        ++steps;
    }
    if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
    return steps;
}

}  // namespace engine
