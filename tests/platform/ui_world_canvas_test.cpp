#include <gtest/gtest.h>

#include <string>

#include "platform/render/camera2d.hpp"
#include "platform/render/rect.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using ui_test::expect_rect;

// A robot with a 200x40 bar canvas (100 units per world unit, so 2 x 0.4 world
// units) hanging by its top centre 0.8 under the robot, and a left-half fill
// widget in it. The camera shows 10 world units over the 540x960 screen's height.
struct WorldCanvas : ::testing::Test {
    ui_test::UiScene ui;
    GameObject& camera = ui.app.scene().create_object("camera");
    GameObject& robot = ui.app.scene().create_object("robot");
    GameObject& bar = ui.app.scene().create_object("bar", &robot);
    Canvas& canvas = bar.add_component<Canvas>();
    GameObject& fill = ui.app.scene().create_object("fill", &bar);
    RectTransform& fill_rt = fill.add_component<RectTransform>();

    WorldCanvas() {
        camera.add_component<engine::Camera2D>().set_orthographic_size(5.0f);
        canvas.set_world_space({200, 40}, 100.0f, {0.5f, 1.0f});
        bar.add_component<RectTransform>();
        bar.transform().set_local_position({0, -0.8f, 0});
        fill_rt.set_anchors({0, 0}, {0.5f, 1});
        fill_rt.set_size_delta({0, 0});
    }
    // The fill's rect in world units.
    Rect fill_world() const {
        const Rect r = fill_rt.rect();
        return {canvas.canvas_to_world(r.min), canvas.canvas_to_world(r.max)};
    }
};

// The bar follows where the robot puts it, keeps its size, and never mirrors or
// turns: the left-anchored fill stays on the left whatever the robot does.
TEST_F(WorldCanvas, FollowsItsParentUprightAndUnmirrored) {
    struct Case {
        const char* label;
        Vec3 position, euler, scale;
        Rect bar, fill;
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{-1, -1.2f}, {1, -0.8f}}, {{-1, -1.2f}, {0, -0.8f}}},
        {"moved", {3, 2, 0}, {0, 0, 0}, {1, 1, 1}, {{2, 0.8f}, {4, 1.2f}}, {{2, 0.8f}, {3, 1.2f}}},
        // Turned to face left: the offset straight down is unchanged and the text must read forwards.
        {"turned by y 180",
         {3, 2, 0},
         {0, 180, 0},
         {1, 1, 1},
         {{2, 0.8f}, {4, 1.2f}},
         {{2, 0.8f}, {3, 1.2f}}},
        {"mirrored by scale",
         {0, 0, 0},
         {0, 0, 0},
         {-1, 1, 1},
         {{-1, -1.2f}, {1, -0.8f}},
         {{-1, -1.2f}, {0, -0.8f}}},
        // A quarter turn carries the hanging point to the robot's right; the bar stays level.
        {"spun by z 90",
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {{-0.2f, -0.4f}, {1.8f, 0}},
         {{-0.2f, -0.4f}, {0.8f, 0}}},
        {"grown", {0, 0, 0}, {0, 0, 0}, {2, 2, 1}, {{-2, -2.4f}, {2, -1.6f}}, {{-2, -2.4f}, {0, -1.6f}}},
    };
    for (const Case& c : cases) {
        robot.transform().set_position(c.position);
        robot.transform().set_euler_angles(c.euler);
        robot.transform().set_local_scale(c.scale);
        expect_rect(canvas.world_rect(), c.bar, c.label);
        expect_rect(fill_world(), c.fill, c.label);
        // Layout is in canvas units and untouched by the robot's pose.
        expect_rect(fill_rt.rect(), {{0, 0}, {100, 40}}, c.label);
    }
}

// Screen mapping goes through the camera, and screen points come back.
TEST_F(WorldCanvas, MapsToTheScreenThroughTheCamera) {
    robot.transform().set_position({3, 2, 0});
    camera.transform().set_position({1, 1, 0});
    const auto* cam = canvas.camera();
    ASSERT_NE(cam, nullptr);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{200, 40}, Vec2{37, 12}}) {
        const Vec2 via_world = cam->world_to_screen(canvas.canvas_to_world(p));
        const Vec2 direct = canvas.canvas_to_screen(p);
        EXPECT_NEAR(direct.x, via_world.x, 1e-3f);
        EXPECT_NEAR(direct.y, via_world.y, 1e-3f);
        const Vec2 back = canvas.screen_to_canvas(direct);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    // 96 pixels per world unit, 100 canvas units per world unit.
    EXPECT_NEAR(canvas.scale_factor(), 0.96f, 1e-4f);
}

TEST_F(WorldCanvas, WithoutACameraNothingMaps) {
    camera.get_component<engine::Camera2D>()->set_enabled(false);
    EXPECT_EQ(canvas.camera(), nullptr);
    EXPECT_EQ(canvas.scale_factor(), 0.0f);
    EXPECT_EQ(canvas.screen_to_canvas({10, 10}), Vec2::zero());
}

// A bar under the robot never swallows a tap meant for the field or the joystick.
TEST_F(WorldCanvas, TakesThePointerOnlyWhenAsked) {
    int clicks = 0;
    ui.button(bar, "button", {100, 20}, {200, 40}, clicks);
    const Vec2 screen = canvas.canvas_to_screen({100, 20});
    EXPECT_EQ(engine::raycast_ui(ui.app.scene(), screen), nullptr);
    ui.app.pointer_down(screen);
    ui.app.step_frames(1);
    ui.app.pointer_up(screen);
    ui.app.step_frames(1);
    EXPECT_EQ(clicks, 0);

    canvas.set_pointer_input(true);
    ASSERT_NE(engine::raycast_ui(ui.app.scene(), screen), nullptr);
    EXPECT_EQ(engine::raycast_ui(ui.app.scene(), screen)->name(), "button");
    ui.app.pointer_down(screen);
    ui.app.step_frames(1);
    ui.app.pointer_up(screen);
    ui.app.step_frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
