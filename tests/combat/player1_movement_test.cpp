// Input to movement: keyboard axes, the touch that wins over them, and facing.

#include <gtest/gtest.h>

#include "player1_test_util.hpp"

namespace {

// Checks how key and pointer input becomes move->movement and when that input is ignored. Each
// test spawns a robot, changes the input state of the app, steps one frame and reads the result
// from the movement driver.
class Player1Moves : public player1_test::RobotFixture {};

TEST_F(Player1Moves, ReleasingTheTouchStopsTheRobotThatFrame) {
    spawn_robot();
    struct Step {
        const char* name;
        void (*act)(engine::HeadlessApp&);
        float expected_x;
    };
    // The steps share one input state, so their order matters. Key d stays down from the first
    // step until the fifth, which is why movement returns to 1 one frame after the release without
    // a new key press.
    const Step steps[] = {
        {"keyboard right", [](engine::HeadlessApp& a) { a.press_key(engine::Key::d); }, 1},
        {"touch held wins (no stick: still)",
         [](engine::HeadlessApp& a) {
             a.pointer_down({10, 10});
         },
         0},
        {"release zeroes despite the key",
         [](engine::HeadlessApp& a) {
             a.pointer_up({10, 10});
         },
         0},
        {"keyboard again the frame after", [](engine::HeadlessApp&) {}, 1},
        {"keyboard left",
         [](engine::HeadlessApp& a) {
             a.release_key(engine::Key::d);
             a.press_key(engine::Key::a);
         },
         -1},
    };
    for (const Step& s : steps) {
        s.act(app);
        app.step_frames(1);
        EXPECT_FLOAT_EQ(move->movement.x, s.expected_x) << s.name;
    }
    EXPECT_TRUE(move->faces_left()) << "moving left turns the body to y = 180";
}

TEST_F(Player1Moves, StunFreezesInputAndSlowNeverShrinks) {
    spawn_robot();
    move->set_slow(2);
    // A shorter slow must not cut a longer one, so the timer stays at 2.
    move->set_slow(1);
    EXPECT_FLOAT_EQ(move->slow_timer, 2);
    move->stun_timer = 1;
    app.press_key(engine::Key::d);
    app.step_frames(1);
    EXPECT_FLOAT_EQ(move->movement.x, 0) << "a stunned robot reads no input";
}

}  // namespace
