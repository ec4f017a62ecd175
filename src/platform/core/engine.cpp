/*
 * Moves the scene on by one frame per step, advancing its clock first so that the later passes see
 * the new frame's time. Input is shared with the scene as a service, and a pause request from it
 * is applied before anything starts or updates.
 */
#include "platform/core/engine.hpp"

namespace engine {

Engine::Engine() : input_(std::make_shared<Input>()) {
    scene_.set_service<Input>(input_);
}

void Engine::step(float real_seconds) {
    Time& t = scene_.time();
    t.begin_frame(real_seconds);
    scene_.systems_begin_frame();
    if (auto pause = input_->take_pause_request()) set_application_paused(*pause);
    scene_.start_pass();
    int steps = t.take_fixed_steps();
    for (int i = 0; i < steps; ++i) {
        t.set_in_fixed_step(true);
        scene_.fixed_update_pass();
        scene_.systems_fixed_step(t.fixed_delta_time());
        t.set_in_fixed_step(false);
    }
    scene_.update_pass();
    scene_.systems_after_update();
    scene_.routines().tick(RoutineScheduler::Phase::frame);
    scene_.late_update_pass();
    scene_.routines().tick(RoutineScheduler::Phase::end_of_frame);
    scene_.systems_end_frame();
    scene_.remove_destroyed();
    input_->end_frame();
    scene_.systems_render();
}

void Engine::set_application_paused(bool paused) {
    if (paused == paused_) return;
    // Stored before sending, so a handler asking for the same state again returns early.
    paused_ = paused;
    scene_.send_application_pause(paused);
}

}  // namespace engine
