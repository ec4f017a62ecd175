#pragma once
// The frame loop. step(real_seconds) runs one frame in this order:
//   1. systems' begin_frame (input), pending pause/resume requests
//   2. start pass
//   3. fixed steps: for each, fixed_update on all components, then systems' fixed_step
//   4. update, then systems' after_update
//   5. timed routines and delayed calls (scaled, real and next-frame waits)
//   6. late_update
//   7. end-of-frame waits
//   8. systems' end_frame
//   9. removal of destroyed objects
//  10. input edges cleared, then systems' render

#include <memory>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"

namespace engine {

class Engine {
public:
    // Registers the Input as a scene service.
    Engine();

    [[nodiscard]] Scene& scene() { return scene_; }
    [[nodiscard]] Time& time() { return scene_.time(); }
    [[nodiscard]] Input& input() { return *input_; }

    void step(float real_seconds);

    // Sends on_application_pause to every component when the state changes.
    void set_application_paused(bool paused);
    [[nodiscard]] bool application_paused() const { return paused_; }

private:
    std::shared_ptr<Input> input_;
    Scene scene_;
    bool paused_ = false;
};

}  // namespace engine
