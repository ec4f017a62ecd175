// The world camera: view sizes, the conversions between world, viewport and
// screen, following, and shakes that settle without touching game randomness.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "render_test_util.hpp"

namespace {

using engine::Vec2;
using render_test::CameraScene;
using render_test::expect_near;

// One zoom level with the world size it must show. The height is twice the orthographic size and
// the width follows the 1080 by 1920 screen: size 3.6 gives 7.2 high and 7.2 * 0.5625 = 4.05 wide.
struct SizeCase {
    float orthographic_size;
    Vec2 view;  // expected world size of the portrait view
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// SizeCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "orthographic size " << c.orthographic_size;
}

class PortraitSizes : public CameraScene, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PortraitSizes, ViewSpansTwiceTheSizeAndTheScreenAspect) {
    const SizeCase& c = GetParam();
    camera->set_orthographic_size(c.orthographic_size);
    // Off the origin, with different x and y, so that a conversion that forgets the camera
    // position or swaps the axes fails. The z of -10 plays no part in the expected 2D values.
    camera_object->transform().set_position({2.0f, -1.0f, -10.0f});

    expect_near(camera->view_size(), c.view, "view size");
    Vec2 half = c.view * 0.5f;
    Vec2 centre{2.0f, -1.0f};
    expect_near(camera->world_to_viewport(centre - half), {0.0f, 0.0f}, "bottom left");
    expect_near(camera->world_to_viewport(centre + half), {1.0f, 1.0f}, "top right");
    // Screen pixels start at the top left.
    expect_near(camera->world_to_screen({centre.x - half.x, centre.y + half.y}), {0.0f, 0.0f}, "top left px",
                1e-2f);
    // The middle of the screen is pixel (540, 960). The tolerance is in pixels here, hence wider
    // than the one for viewport fractions.
    expect_near(camera->world_to_screen(centre), render_test::k_portrait * 0.5f, "centre px", 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(TutorialZoom, PortraitSizes,
                         ::testing::Values(SizeCase{3.6f, {4.05f, 7.2f}}, SizeCase{7.0f, {7.875f, 14.0f}},
                                           SizeCase{13.2f, {14.85f, 26.4f}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is scaled by ten to lose its decimal point: 13.2 becomes
                             // size_132.
                             return "size_" +
                                    std::to_string(static_cast<int>(info.param.orthographic_size * 10));
                         });

TEST_F(CameraScene, WorldViewportAndScreenRoundTrip) {
    camera_object->transform().set_position({-3.5f, 8.25f, 0.0f});
    camera->set_orthographic_size(7.0f);
    // The camera sees x from about -7.44 to 0.44 and y from 1.25 to 15.25. The second point is the
    // camera's own position and the other three lie outside the view, so a conversion that clamps
    // to the view would fail the round trip.
    const Vec2 points[] = {{0.0f, 0.0f}, {-3.5f, 8.25f}, {10.0f, -20.0f}, {-7.1f, 15.3f}};
    for (Vec2 p : points) {
        expect_near(camera->viewport_to_world(camera->world_to_viewport(p)), p, "viewport");
        // Pixel values run into the thousands, where floats are coarser, so this trip gets ten
        // times the tolerance of the viewport one.
        expect_near(camera->screen_to_world(camera->world_to_screen(p)), p, "screen", 1e-3f);
    }
    // Up in the world is up on screen, which means a smaller pixel y.
    EXPECT_LT(camera->world_to_screen({-3.5f, 9.0f}).y, camera->world_to_screen({-3.5f, 8.0f}).y);
    // Size 7 shows 14 world units over the 1920 pixels of screen height.
    EXPECT_NEAR(camera->world_per_pixel(), 14.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraScene, AspectComesFromTheInputScreenUnlessSet) {
    // The fixture's constructor has set an explicit screen size, which must be let go before the
    // input's size can count.
    camera->use_input_screen_size();
    app.input().set_screen_size({1920.0f, 1080.0f});
    EXPECT_NEAR(camera->view_size().x, 10.0f * 16.0f / 9.0f, 1e-4f);
    // The explicit size wins again although the input still reports 1920 by 1080: the width goes
    // from 17.78 back to 10 * 0.5625 = 5.625.
    camera->set_screen_size({540.0f, 960.0f});
    EXPECT_NEAR(camera->view_size().x, 10.0f * 0.5625f, 1e-4f);
}

TEST_F(CameraScene, FollowSnapsOrClosesTheGapSmoothly) {
    engine::GameObject& robot = app.scene().create_object("robot");
    camera_object->transform().set_position({0.0f, 0.0f, -10.0f});
    // Without a second argument the camera jumps straight to the target: the robot at (4, 2) plus
    // the offset (0, 1) puts it at (4, 3).
    camera->follow(robot.handle());
    camera->set_follow_offset({0.0f, 1.0f});
    robot.transform().set_position({4.0f, 2.0f, 0.0f});
    app.step_frames(2);
    EXPECT_EQ(camera_object->transform().position(), (engine::Vec3{4.0f, 3.0f, -10.0f})) << "snaps, keeps z";

    // With a time given, the camera must be strictly between the old x of 4 and the new one of 14
    // after a single frame, which rules out both a snap and no motion. The three seconds that
    // follow are twelve times the 0.25 given here, enough to close the gap to within 0.01.
    camera->follow(robot.handle(), 0.25f);
    robot.transform().set_position({14.0f, 3.0f, 0.0f});
    app.step_frames(1);
    float x1 = camera_object->transform().position().x;
    EXPECT_GT(x1, 4.0f);
    EXPECT_LT(x1, 14.0f);
    app.step_seconds(3.0f);
    EXPECT_NEAR(camera_object->transform().position().x, 14.0f, 1e-2f);

    // A destroyed target leaves the camera where it is.
    app.scene().destroy(robot);
    // The camera was given a handle and not a pointer, so once the robot is gone the target reads
    // as empty and the position must hold.
    app.step_frames(2);
    EXPECT_FALSE(camera->follow_target());
    EXPECT_NEAR(camera_object->transform().position().x, 14.0f, 1e-2f);
}

TEST_F(CameraScene, ShakeDecaysToRestAndLeavesGameRandomnessAlone) {
    // Seeded so that the end of the test can tell whether the shake drew from the global
    // generator.
    engine::random().seed(99);
    app.step_frames(1);
    camera->shake(7.0f, 0.5f);

    float previous_amplitude = camera->shaker().amplitude();
    bool moved = false;
    for (int frame = 0; frame < 29; ++frame) {
        app.step_frames(1);
        float a = camera->shaker().amplitude();
        Vec2 off = camera->shake_offset();
        // The amplitude may hold its value from one frame to the next but may not grow. It bounds
        // each axis separately, so the offset as a vector can be longer than the amplitude; the
        // 1e-6 only absorbs rounding.
        EXPECT_LE(a, previous_amplitude);
        EXPECT_LE(std::abs(off.x), a + 1e-6f);
        EXPECT_LE(std::abs(off.y), a + 1e-6f);
        // A single frame may happen to have no offset, so it is enough that one of the 29 frames
        // moved.
        moved = moved || off != Vec2::zero();
        previous_amplitude = a;
    }
    EXPECT_TRUE(moved);
    // The shaken view moves with the offset.
    expect_near(camera->view_center(), camera_object->transform().position().xy() + camera->shake_offset(),
                "view centre");

    // With the 29 frames of the loop this makes 31, by which the half second must be over. The
    // offset is then compared exactly, since any small remainder would leave the view displaced
    // for good.
    app.step_frames(2);
    EXPECT_FALSE(camera->shaker().active());
    EXPECT_EQ(camera->shake_offset(), Vec2::zero());
    expect_near(camera->view_center(), camera_object->transform().position().xy(), "at rest");

    // A fresh generator with the same seed gives the value the global one must give next. One draw
    // taken by the shake would have moved the global sequence on, and the wide range makes a
    // chance match very unlikely.
    engine::Random untouched(99);
    EXPECT_EQ(engine::random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST_F(CameraScene, WeakerShakeDoesNotCutAStrongOneShort) {
    app.step_frames(1);
    camera->shake(7.0f, 0.5f);
    app.step_frames(3);
    float strong = camera->shaker().amplitude();
    // Weaker but four times as long. The equal amplitude shows that it did not replace the running
    // shake, and the end after another half second shows that it did not stretch it to two seconds
    // either.
    camera->shake(5.0f, 2.0f);
    EXPECT_FLOAT_EQ(camera->shaker().amplitude(), strong);
    app.step_seconds(0.5f);
    EXPECT_FALSE(camera->shaker().active());
}

}  // namespace

namespace {

// The main camera is remembered between calls; each change of which cameras are
// on must still show.
using render_test::CameraScene;

TEST_F(CameraScene, MainCameraFollowsCamerasTurnedOnAndOff) {
    auto& scene = app.scene();
    EXPECT_EQ(engine::Camera2D::find_main(scene), camera);
    engine::GameObject& second_object = scene.create_object("Second Camera");
    auto& second = second_object.add_component<engine::Camera2D>();
    EXPECT_EQ(engine::Camera2D::find_main(scene), camera) << "the first in the tree stays main";
    camera_object->set_active(false);
    EXPECT_EQ(engine::Camera2D::find_main(scene), &second);
    camera_object->set_active(true);
    EXPECT_EQ(engine::Camera2D::find_main(scene), camera);
    // This turns off the component, where the earlier step turned off its object; either must take
    // the camera out of the running.
    camera->set_enabled(false);
    EXPECT_EQ(engine::Camera2D::find_main(scene), &second);
    scene.destroy(second_object);
    // A frame is stepped between the destroy and the query, so nothing is asked about the moment
    // in between. The first camera is still disabled here, which leaves no candidate and a null
    // answer.
    app.step_frames(1);
    EXPECT_EQ(engine::Camera2D::find_main(scene), nullptr);
    camera->set_enabled(true);
    EXPECT_EQ(engine::Camera2D::find_main(scene), camera);
}

// The one camera that is on is found wherever it sits and however it came to be on; a
// scene never answers with another scene's camera.
TEST_F(CameraScene, TheOneCameraOnIsMainThroughEveryChange) {
    auto& scene = app.scene();
    engine::GameObject& crowd = scene.create_object("Crowd");
    for (int i = 0; i < 50; ++i) scene.create_object("Monster " + std::to_string(i), &crowd);
    // The rig hangs below one of the fifty monsters, so the camera ends up several levels deep,
    // with an ancestor that the steps can switch off without touching the camera itself.
    engine::GameObject& rig = scene.create_object("Rig", &crowd.child(10));
    camera_object->set_parent(&rig);
    // Filled by one step and read by later ones, which is why the lambdas capture it by reference.
    engine::Camera2D* copy = nullptr;
    // The expected camera is a function and not a stored pointer, because the copy does not exist
    // yet when the table is built.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<engine::Camera2D*()> main;
    };
    // The steps run in order on one scene, each starting from what the last one left, so they
    // can't be reordered or run alone.
    const std::vector<Step> steps = {
        {"moved deep into the tree", [] {}, [&] { return camera; }},
        {"an ancestor switched off", [&] { crowd.child(10).set_active(false); }, [] { return nullptr; }},
        {"and on again", [&] { crowd.child(10).set_active(true); }, [&] { return camera; }},
        {"disabled", [&] { camera->set_enabled(false); }, [] { return nullptr; }},
        {"a copy of it switched on",
         [&] {
             // The camera being copied is disabled at this point, so the copy is switched on
             // explicitly and becomes the only one that is on.
             copy = scene.instantiate(*camera_object).get_component<engine::Camera2D>();
             copy->set_enabled(true);
         },
         [&] { return copy; }},
        {"the copy removed, the first back on",
         [&] {
             scene.destroy(copy->game_object());
             app.step_frames(1);
             camera->set_enabled(true);
         },
         [&] { return camera; }},
        {"removed with its rig",
         [&] {
             // The camera goes with the rig it is parented to. The fixture's camera and
             // camera_object pointers are dangling after this, so this step has to stay last.
             scene.destroy(rig);
             app.step_frames(1);
         },
         [] { return nullptr; }},
    };
    // A second scene with a camera of its own, asked after each step. Alternating the two queries
    // exposes a remembered camera that is shared between scenes.
    engine::HeadlessApp other(core_test::quiet_options());
    auto& elsewhere = other.scene().create_object("Other Camera").add_component<engine::Camera2D>();
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(engine::Camera2D::find_main(scene), step.main()) << step.what;
        EXPECT_EQ(engine::Camera2D::find_main(other.scene()), &elsewhere) << step.what;
    }
}

}  // namespace
