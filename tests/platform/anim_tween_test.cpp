/*
 * Runs tweens in a headless scene and checks where they land, how they are timed and when they
 * call back. Each test starts tweens through the chained setters, then steps whole frames, 0.25 s
 * long unless stated, and reads the result from the transform or a captured variable. Time passes
 * only in those steps, so the expected values follow from counting frames. The later tests cover
 * ways a tween can end early: a kill, a destroyed target or another tween's callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_test_util.hpp"
#include "platform/anim/tween_system.hpp"
#include "platform/anim/tweens.hpp"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::TweenHandle;
using engine::Vec3;

class TweenTest : public ::testing::Test, public anim_test::SceneFixture {
protected:
    // The fixture base is constructed before this member, so the scene already exists when make()
    // runs. The scene owns the object.
    GameObject& obj = make("mover");
};

// Start and read are kept apart so that one loop can drive every kind of tween; read always gives
// a Vec3, and the plain float case puts its value in x.
struct EndCase {
    const char* name;
    Ease ease;
    std::function<TweenHandle(GameObject&)> start;
    std::function<Vec3(GameObject&)> read;
    Vec3 expected;
};

TEST_F(TweenTest, EveryKindLandsExactlyOnItsTargetAndCallsBackOnce) {
    // Lives outside the cases because their lambdas hold it by reference. It starts away from its
    // target of 0.3, so landing there proves that the tween wrote it.
    float volume = 0.9f;
    const std::vector<EndCase> cases = {
        {"world position under a moved parent",
         Ease::out_back,
         [](GameObject& o) {
             return engine::tween_position(o, {0.25f, -1.5f, 2.0f}, 1.0f);
         },
         [](GameObject& o) { return o.transform().position(); },
         {0.25f, -1.5f, 2.0f}},
        {"local position",
         Ease::in_cubic,
         [](GameObject& o) {
             return engine::tween_local_position(o, {0.1f, 0.7f, 0.0f}, 1.0f);
         },
         [](GameObject& o) { return o.transform().local_position(); },
         {0.1f, 0.7f, 0.0f}},
        {"one local axis leaves the others",
         Ease::out_elastic,
         [](GameObject& o) { return engine::tween_local_axis(o, engine::Axis::y, 30.0f, 1.0f); },
         [](GameObject& o) { return o.transform().local_position(); },
         {5.0f, 30.0f, 0.0f}},
        {"scale",
         Ease::in_out_back,
         [](GameObject& o) {
             return engine::tween_scale(o, {0.4f, 0.4f, 0.4f}, 1.0f);
         },
         [](GameObject& o) { return o.transform().local_scale(); },
         {0.4f, 0.4f, 0.4f}},
        {"any float",
         Ease::out_bounce,
         [&volume](GameObject& o) {
             return engine::tween_float(
                 o, [&] { return volume; }, [&](float v) { volume = v; }, 0.3f, 1.0f);
         },
         [&volume](GameObject&) { return Vec3(volume, 0.0f, 0.0f); },
         {0.3f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = make("parent");
        // With the parent moved off the origin, the child's world and local positions differ, so a
        // tween that mixed the two up would miss its target.
        parent.transform().set_position({2.0f, 3.0f, 0.0f});
        GameObject& o = app().scene().create_object("o", &parent);
        o.transform().set_local_position({5.0f, 1.0f, 0.0f});
        int done = 0;
        c.start(o).ease(c.ease).on_complete([&] { ++done; });
        frames(3, 0.4f);  // overshoots the end on the last frame
        // Exact equality: even curves that overshoot or bounce must finish on the target itself,
        // not on a rounded value near it.
        EXPECT_EQ(c.read(o), c.expected);
        EXPECT_EQ(done, 1);
        // More frames after the end, to show that the callback doesn't come a second time.
        frames(2);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EasingShapesTheMidpoint) {
    struct Case {
        Ease ease;
        // For example, in_cubic gives 0.5 cubed, 0.125, and out_cubic mirrors it as 1 - 0.125 =
        // 0.875. The two "back" curves leave the 0 to 1 range here, so results must not be
        // clamped.
        float at_half;
    };
    // Values of 0 -> 1 half-way through.
    const std::vector<Case> cases = {
        {Ease::linear, 0.5f},         {Ease::in_quad, 0.25f},       {Ease::out_quad, 0.75f},
        {Ease::in_cubic, 0.125f},     {Ease::out_cubic, 0.875f},    {Ease::in_out_cubic, 0.5f},
        {Ease::out_back, 1.0876975f}, {Ease::in_back, -0.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Far from any value the curves give, so a setter that is never called can't pass.
        float v = -100.0f;
        engine::tween_float(
            obj, 0.0f, 1.0f, [&](float x) { v = x; }, 1.0f)
            .ease(c.ease);
        frames(1, 0.5f);
        EXPECT_NEAR(v, c.at_half, 1e-3f);
        frames(1, 0.5f);
        EXPECT_EQ(v, 1.0f);
    }
}

// The delay takes two frames and the move four. The start is read when the delay ends, so the
// tween runs from 2 to 10 and is at 6 half-way; a start read at creation would give 5.
TEST_F(TweenTest, DelayWaitsAndReadsTheStartWhenItEnds) {
    bool done = false;
    engine::tween_position(obj, {10.0f, 0.0f, 0.0f}, 1.0f).ease(Ease::linear).delay(0.5f).on_complete([&] {
        done = true;
    });
    frames(1);
    obj.transform().set_position({2.0f, 0.0f, 0.0f});  // moved while the tween waits
    frames(1);
    EXPECT_EQ(obj.transform().position().x, 2.0f);
    frames(2);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 6.0f);
    frames(1);
    // Five frames are 1.25 s, of which 0.75 s belong to the move, so one more frame is needed.
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj.transform().position().x, 10.0f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    bool done = false;
    // 10 units at 4 per second: 2.5 s.
    engine::tween_position(obj, {6.0f, 8.0f, 0.0f}, 4.0f).speed_based().ease(Ease::linear).on_complete([&] {
        done = true;
    });
    // 1.25 s is half of the 2.5 s, so x is half of 6. The callback is then due on the tenth frame
    // and not on the ninth.
    frames(5);
    EXPECT_FLOAT_EQ(obj.transform().position().x, 3.0f);
    frames(4);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj.transform().position(), Vec3(6.0f, 8.0f, 0.0f));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    struct Case {
        bool complete;
        bool by_object;
        float expected_x;
        int callbacks;
    };
    // All four pairings of the two flags. One frame in, x is 2.5; a plain kill leaves it there
    // without a callback, while a completing kill jumps to 10 and calls back once.
    const std::vector<Case> cases = {
        {false, false, 2.5f, 0}, {true, false, 10.0f, 1}, {false, true, 2.5f, 0}, {true, true, 10.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "complete " << c.complete << " by object " << c.by_object);
        GameObject& o = make();
        int calls = 0;
        TweenHandle h =
            engine::tween_position(o, {10.0f, 0.0f, 0.0f}, 1.0f).ease(Ease::linear).on_complete([&] {
                ++calls;
            });
        frames(1);
        if (c.by_object)
            engine::kill_tweens(o, c.complete);
        else
            h.kill(c.complete);
        // Checked before another frame runs, since a kill takes effect at once.
        EXPECT_FALSE(h.active());
        frames(4);
        EXPECT_FLOAT_EQ(o.transform().position().x, c.expected_x);
        EXPECT_EQ(calls, c.callbacks);
        h.kill(true);  // a dead handle is inert
        EXPECT_EQ(calls, c.callbacks);
    }
}

// One doomed tween changes the object itself and the other only writes a captured float. Both are
// tied to the object, so both must stop with it and neither may call back.
TEST_F(TweenTest, DestroyedTargetEndsSilentlyAndSparesOthers) {
    GameObject& doomed = make("doomed");
    bool doomed_done = false, float_done = false, other_done = false;
    float level = 0.0f;
    TweenHandle h =
        engine::tween_scale(doomed, {3.0f, 3.0f, 3.0f}, 1.0f).on_complete([&] { doomed_done = true; });
    engine::tween_float(
        doomed, 0.0f, 1.0f, [&](float v) { level = v; }, 1.0f)
        .on_complete([&] { float_done = true; });
    engine::tween_position(obj, {1.0f, 0.0f, 0.0f}, 1.0f).on_complete([&] { other_done = true; });
    frames(1);
    // Taken just before the destroy; the later equality shows that the setter never ran again.
    const float level_then = level;
    app().scene().destroy(doomed);
    // With the first frame this makes 1.25 s, enough for the surviving 1 s tween to finish, so the
    // count of running tweens must then be 0.
    frames(4);
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(doomed_done);
    EXPECT_FALSE(float_done);
    EXPECT_EQ(level, level_then);
    EXPECT_TRUE(other_done);
    EXPECT_EQ(app().scene().system<engine::TweenSystem>()->running(), 0u);
}

// Two frames at scale 0 move only the unscaled tween, to 0.5. Back at scale 1 the other goes on
// from 0 and reaches 0.5 while the unscaled one finishes, so the frozen time is not made up.
TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    engine::tween_local_axis(obj, engine::Axis::x, 1.0f, 1.0f).ease(Ease::linear);
    GameObject& menu = make("menu");
    engine::tween_local_axis(menu, engine::Axis::x, 1.0f, 1.0f).ease(Ease::linear).unscaled();
    app().time().set_time_scale(0.0f);
    frames(2);
    EXPECT_EQ(obj.transform().local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(menu.transform().local_position().x, 0.5f);
    app().time().set_time_scale(1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(obj.transform().local_position().x, 0.5f);
    EXPECT_EQ(menu.transform().local_position().x, 1.0f);
}

TEST_F(TweenTest, CompletionMayKillAndStartTweens) {
    GameObject& other = make("other");
    std::vector<std::string> journal;
    TweenHandle slow = engine::tween_local_axis(other, engine::Axis::x, 5.0f, 4.0f).on_complete([&] {
        journal.push_back("slow");
    });
    // Declared before it is assigned so that the callback can capture it by reference; by the time
    // the callback runs, it holds the real handle.
    TweenHandle first;
    first = engine::tween_local_axis(obj, engine::Axis::x, 1.0f, 0.5f).on_complete([&] {
        journal.push_back("first");
        first.kill(true);  // killing itself from its own callback is a no-op
        slow.kill();
        engine::tween_local_axis(obj, engine::Axis::x, 2.0f, 0.5f).on_complete([&] {
            journal.push_back("second");
        });
    });
    // The first tween ends on this second frame. x is exactly 1, so the tween started inside the
    // callback has not moved the object yet.
    frames(2);
    EXPECT_EQ(obj.transform().local_position().x, 1.0f);
    frames(2);
    EXPECT_EQ(obj.transform().local_position().x, 2.0f);
    // Five more seconds, past the 4 s the slow tween would have needed, so its absence from the
    // journal shows that the kill held.
    frames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
