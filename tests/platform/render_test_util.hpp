#pragma once
// A headless scene with a portrait camera at the origin, for the render tests.

#include <gtest/gtest.h>

#include <string>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"

namespace render_test {

inline constexpr engine::Vec2 k_portrait{1080.0f, 1920.0f};

inline void expect_near(engine::Vec2 a, engine::Vec2 b, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
}

class CameraScene : public ::testing::Test {
protected:
    CameraScene() : app(core_test::quiet_options()) {
        camera_object = &app.scene().create_object("Main Camera");
        camera = &camera_object->add_component<engine::Camera2D>();
        camera->set_screen_size(k_portrait);
        camera->set_orthographic_size(5.0f);
    }

    engine::HeadlessApp app;
    engine::GameObject* camera_object;  // owned by the scene
    engine::Camera2D* camera;           // owned by its object
};

}  // namespace render_test
