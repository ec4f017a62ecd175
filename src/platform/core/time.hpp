#pragma once
// Frame clock. Scaled time drives gameplay (time_scale 0 freezes it); unscaled
// time keeps running for pause menus. Fixed steps of fixed_delta_time are
// accumulated from scaled time, at most maximum_delta_time of it per frame, so
// a long hitch costs at most a handful of steps instead of a spiral.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of this frame; during fixed_update it reads fixed_delta_time.
    [[nodiscard]] float delta_time() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
    [[nodiscard]] float unscaled_delta_time() const { return unscaled_delta_time_; }
    [[nodiscard]] float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    [[nodiscard]] float fixed_delta_time() const { return fixed_delta_time_; }
    void set_fixed_delta_time(float dt);
    [[nodiscard]] float maximum_delta_time() const { return maximum_delta_time_; }
    void set_maximum_delta_time(float dt);

    // Scaled and unscaled seconds since start, as of the beginning of this frame.
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double unscaled_time() const { return unscaled_time_; }
    [[nodiscard]] std::uint64_t frame_count() const { return frame_count_; }

    // Read by the frame loop driver (the window loop sleeps to it); default 60.
    [[nodiscard]] int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

    [[nodiscard]] bool in_fixed_step() const { return in_fixed_step_; }

    // Frame loop side.
    void begin_frame(float real_seconds);
    // Number of fixed steps due this frame; consumes them from the accumulator.
    int take_fixed_steps();
    void set_in_fixed_step(bool on) { in_fixed_step_ = on; }

private:
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    float time_scale_ = 1.0f;
    float fixed_delta_time_ = 0.02f;
    float maximum_delta_time_ = 0.1f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double fixed_accumulator_ = 0.0;
    std::uint64_t frame_count_ = 0;
    int target_frame_rate_ = 60;
    bool in_fixed_step_ = false;
};

}  // namespace engine
