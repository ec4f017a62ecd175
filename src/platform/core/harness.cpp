/*
 * Builds an engine with resources and a save store, then drives it frame by frame from calling
 * code. Injected input is only recorded, so it takes a stepped frame for the scene to see it.
 */
#include "platform/core/harness.hpp"

#include "platform/base/random.hpp"
#include "platform/base/save_store_opening.hpp"

namespace engine {

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) : resources_(std::make_shared<Resources>(options.resources_root)) {
    if (options.save_folder) {
        auto opened = open_save_store(*options.save_folder / "save.db");
        save_store_ = std::move(opened.store);
        // Kept even when the memory store steps in below, so a failed open can still be told.
        store_health_ = opened.health;
    }
    // A store that cannot open must not leave the game without one.
    if (!save_store_) save_store_ = make_memory_store();
    random().seed(options.seed);
    scene().set_service<Resources>(resources_);
    scene().set_service<SaveStore>(save_store_);
}

void HeadlessApp::step_frames(int n, float frame_seconds) {
    for (int i = 0; i < n; ++i) engine_.step(frame_seconds);
}

void HeadlessApp::step_seconds(float s, float frame_seconds) {
    if (frame_seconds <= 0.0f) return;
    // The small slack absorbs rounding: 0.1 s at 1/60 s should take six frames, not a seventh.
    double target = time().unscaled_time() + s - 1e-6;
    while (time().unscaled_time() < target) engine_.step(frame_seconds);
}

void HeadlessApp::tap_key(Key k) {
    press_key(k);
    step_frames(1);
    // Released after the step, so the up edge shows in the next stepped frame.
    release_key(k);
}

void HeadlessApp::click(Vec2 screen) {
    pointer_down(screen);
    step_frames(1);
    pointer_up(screen);
}

}  // namespace engine
