#pragma once
// Shared pieces for the tween and animator tests: a headless scene whose frame
// steps are not clipped, so a test can take large steps on purpose.

#include <string>

#include "core_test_util.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"

namespace anim_test {

class SceneFixture {
public:
    SceneFixture() : app_(core_test::quiet_options()) { app_.time().set_maximum_delta_time(100.0f); }

    engine::HeadlessApp& app() { return app_; }
    engine::GameObject& make(const char* name = "obj") { return app_.scene().create_object(name); }
    // Frame lengths that are exact in binary keep sums exact.
    void frames(int n, float dt = 0.25f) { app_.step_frames(n, dt); }

private:
    engine::HeadlessApp app_;
};

// Stands in for a sprite renderer: an animator's sprite target writes the frame's name here.
class SpriteSink : public engine::ComponentOf<SpriteSink> {
public:
    std::string sprite;
};

inline void write_sprite(engine::Component& c, const std::string& s) {
    static_cast<SpriteSink&>(c).sprite = s;
}

}  // namespace anim_test
