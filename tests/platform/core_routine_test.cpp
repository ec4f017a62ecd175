// Timed routines and delayed calls: waits in scaled and real time, nesting,
// stopping through deactivation, and routines that tear down their own owner.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core_test_util.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::GameObject;
using engine::Routine;
using Steps = std::vector<std::string>;

// Adds no hooks of its own, so what lands in steps comes from the routines and delayed calls that
// a test starts on it.
struct Host : engine::Component {};

class Routines : public ::testing::Test {
protected:
    Steps steps;  // outlives the app, whose teardown destroys routine frames
    engine::HeadlessApp app{core_test::quiet_options()};
    // Members are initialised in declaration order, so scene, obj and host must stay below app,
    // each being built from the one before it.
    engine::Scene& scene = app.scene();
    GameObject& obj = scene.create_object("host");
    Host& host = obj.add_component<Host>();

    // Frames of 0.1 s make the counts in the tests easy to follow.
    void frames(int n) { app.step_frames(n, 0.1f); }
};

// The coroutine frame keeps its own copy of name, wait, seconds and count, but only a reference to
// steps, so that vector has to outlive the routine. The wait function is a parameter so that one
// body can serve scaled and real time. Each wait is requested only after the previous one has
// ended.
Routine ticker(Steps& steps, std::string name, engine::WaitAwaiter (*wait)(float), float seconds, int count) {
    for (int i = 0; i < count; ++i) {
        co_await wait(seconds);
        steps.push_back(name + std::to_string(i));
    }
}

TEST_F(Routines, RunsSynchronouslyUpToTheFirstWait) {
    // The list is passed as a parameter and not captured: a coroutine lambda's captures stay in
    // the closure object, while its parameters are kept in the frame.
    auto body = [](Steps& s) -> Routine {
        s.push_back("before");
        co_await engine::next_frame();
        s.push_back("after");
    };
    // Zero is the id returned for a refused start, as StartOnInactiveObjectIsRefused checks, so a
    // nonzero id means the routine was accepted.
    auto id = host.start_routine(body(steps));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(steps, (Steps{"before"}));
    frames(1);
    EXPECT_EQ(steps, (Steps{"before", "after"}));
    frames(1);
    EXPECT_EQ(app.scene().routines().routine_count(), 0u) << "finished routines are dropped";
}

struct ScaleCase {
    // Becomes the test name suffix through the generator lambda below, so it must be unique and
    // hold only letters, digits and underscores.
    const char* name;
    float time_scale;
    int frames;  // of 0.1 s
    // The whole interleaved sequence, so the order between the two tickers is checked as well as
    // their counts.
    Steps expected;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case name in failure
// messages instead of the bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class UnderTimeScale : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UnderTimeScale, ScaledWaitsFollowTheScaleAndRealWaitsIgnoreIt) {
    const ScaleCase& c = GetParam();
    app.time().set_time_scale(c.time_scale);
    // Started before the real-time ticker, so when both fall due in one frame at normal speed, s
    // is written before r.
    host.start_routine(ticker(steps, "s", engine::wait_seconds, 0.25f, 3));
    host.start_routine(ticker(steps, "r", engine::wait_real_seconds, 0.25f, 3));
    // Nine frames are 0.9 real seconds, enough for three waits of 0.25. At half speed they give
    // only 0.45 scaled seconds, so s0 appears but s1 would need at least 0.5. At scale zero no
    // scaled wait ends.
    frames(c.frames);
    EXPECT_EQ(steps, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, UnderTimeScale,
                         ::testing::Values(ScaleCase{"normal", 1.0f, 9, {"s0", "r0", "s1", "r1", "s2", "r2"}},
                                           ScaleCase{"frozen", 0.0f, 9, {"r0", "r1", "r2"}},
                                           ScaleCase{"half", 0.5f, 9, {"r0", "s0", "r1", "r2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, DeactivationStopsRoutinesButDisablingDoesNot) {
    // A hundred ticks are far more than the frames stepped here, so the routine cannot end by
    // itself and hide what stopped it.
    host.start_routine(ticker(steps, "t", engine::wait_seconds, 0.1f, 100));
    frames(2);
    EXPECT_EQ(steps.size(), 2u);

    host.set_enabled(false);
    frames(2);
    EXPECT_EQ(steps.size(), 4u) << "a disabled component keeps its routines";

    obj.set_active(false);
    EXPECT_EQ(scene.routines().routine_count(), 0u) << "frames are destroyed at deactivation";
    // The object has to be active again before the parent case below, because a start on an
    // inactive object is refused.
    obj.set_active(true);
    frames(3);
    EXPECT_EQ(steps.size(), 4u) << "reactivation does not bring them back";

    GameObject& parent = scene.create_object("parent");
    obj.set_parent(&parent);
    host.start_routine(ticker(steps, "u", engine::wait_seconds, 0.1f, 100));
    // Only the parent's own flag changes here. The host's object goes inactive through the
    // hierarchy, and that must end its routines too.
    parent.set_active(false);
    EXPECT_EQ(scene.routines().routine_count(), 0u) << "an ancestor's deactivation counts too";
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    // Has to exist before the refused start, so that the message it causes is captured.
    engine::LogCapture capture;
    obj.set_active(false);
    EXPECT_EQ(host.start_routine(ticker(steps, "t", engine::wait_seconds, 0.1f, 1)), 0u);
    EXPECT_EQ(scene.routines().routine_count(), 0u);
    EXPECT_FALSE(capture.lines().empty());
}

TEST_F(Routines, NestedRoutineResumesTheCallerWhenDone) {
    auto inner = [](Steps& s) -> Routine {
        s.push_back("inner1");
        co_await engine::next_frame();
        s.push_back("inner2");
    };
    // The closure holds a copy of inner, and the running coroutine reads it through the closure,
    // so outer must stay in scope until the routine has made that call.
    auto outer = [inner](Steps& s) -> Routine {
        s.push_back("outer1");
        co_await inner(s);
        s.push_back("outer2");
        co_await engine::next_frame();
        s.push_back("outer3");
    };
    host.start_routine(outer(steps));
    EXPECT_EQ(steps, (Steps{"outer1", "inner1"}));
    // One frame carries the whole hand-over: inner resumes and ends, then outer goes on at once to
    // its own next_frame wait. The caller loses no extra frame to the return.
    frames(1);
    EXPECT_EQ(steps, (Steps{"outer1", "inner1", "inner2", "outer2"}));
    frames(1);
    EXPECT_EQ(steps.back(), "outer3");
}

TEST_F(Routines, StopByIdAndStopAll) {
    auto a = host.start_routine(ticker(steps, "a", engine::wait_seconds, 0.1f, 100));
    host.start_routine(ticker(steps, "b", engine::wait_seconds, 0.1f, 100));
    // Both tickers write once here. Stopping a afterwards leaves only b to write in the second
    // frame, which gives a0, b0, b1.
    frames(1);
    host.stop_routine(a);
    frames(1);
    EXPECT_EQ(steps, (Steps{"a0", "b0", "b1"}));
    host.stop_all_routines();
    frames(2);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Routines, WaitUntilAndEndOfFrame) {
    bool flag = false;
    auto body = [&flag](Steps& s) -> Routine {
        co_await engine::wait_until([&flag] { return flag; });
        s.push_back("flag");
        co_await engine::end_of_frame();
        s.push_back("end");
    };
    struct Late : engine::Component {
        Steps* s = nullptr;
        void late_update() override { s->push_back("late"); }
    };
    // late_update writes through this pointer without a null check, so it must be set before the
    // first frame is stepped.
    obj.add_component<Late>().s = &steps;
    host.start_routine(body(steps));
    frames(2);
    EXPECT_EQ(steps, (Steps{"late", "late"}));
    flag = true;
    // Leaves only the entries of the next frame, where the position of late between flag and end
    // is what counts.
    steps.clear();
    frames(1);
    EXPECT_EQ(steps, (Steps{"flag", "late", "end"})) << "end_of_frame resumes after late_update";
}

TEST_F(Routines, ThrowingRoutineLogsAndEndsWhileOthersGoOn) {
    engine::LogCapture capture;
    auto bad = []() -> Routine {
        co_await engine::next_frame();
        throw std::runtime_error("boom");
    };
    // Awaits its own instance of the failing routine. The exception ends that instance, and the
    // line after the await must not run.
    auto caller = [bad](Steps& s) -> Routine {
        co_await bad();
        s.push_back("caller resumed");
    };
    host.start_routine(bad());
    host.start_routine(caller(steps));
    host.start_routine(ticker(steps, "ok", engine::wait_seconds, 0.1f, 2));
    // Both failures happen in the first frame, while the ticker needs two frames for its two
    // entries. By the third, finished and failed routines alike must be gone from the count.
    frames(3);
    EXPECT_TRUE(capture.contains("boom"));
    EXPECT_EQ(steps, (Steps{"ok0", "ok1"})) << "a failing nested routine ends its caller too";
    EXPECT_EQ(scene.routines().routine_count(), 0u);
}

struct SelfCase {
    const char* name;
    // Runs inside the routine and may destroy the Host it receives, so nothing may use that
    // reference after the call.
    std::function<void(Host&)> act;
};

void PrintTo(const SelfCase& c, std::ostream* os) {
    *os << c.name;
}

class TearsDownItsOwner : public Routines, public ::testing::WithParamInterface<SelfCase> {};

// Run under ASan these catch frames that are freed while they still run.
TEST_P(TearsDownItsOwner, FromInsideTheRoutine) {
    auto body = [](Host& h, Steps& s, const std::function<void(Host&)>* act) -> Routine {
        co_await engine::next_frame();
        (*act)(h);
        s.push_back("after");  // touches only the frame, never the owner
        // The routine suspends here for good: its owner is destroyed or inactive, or its routines
        // were stopped, so no later frame may resume it.
        co_await engine::next_frame();
        s.push_back("never");
    };
    // Bound by reference so that the pointer given to the routine leads to the stored test
    // parameter, which outlives the test body, and not to a local copy.
    const auto& act = GetParam().act;
    host.start_routine(body(host, steps, &act));
    frames(3);
    EXPECT_EQ(steps, (Steps{"after"}));
    EXPECT_EQ(scene.routines().routine_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TearsDownItsOwner,
    ::testing::Values(SelfCase{"destroy", [](Host& h) { h.scene().destroy(h.game_object()); }},
                      SelfCase{"destroy_immediate",
                               [](Host& h) { h.scene().destroy_immediate(h.game_object()); }},
                      SelfCase{"deactivate", [](Host& h) { h.game_object().set_active(false); }},
                      SelfCase{"stop_all", [](Host& h) { h.stop_all_routines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, RoutineMayStartAndStopOthers) {
    // Started before boss, so in the first frame it resumes first and still writes v0 before boss
    // stops it.
    engine::RoutineId victim = host.start_routine(ticker(steps, "v", engine::wait_seconds, 0.1f, 100));
    auto boss = [](Host& h, Steps& s, engine::RoutineId v) -> Routine {
        co_await engine::next_frame();
        h.stop_routine(v);
        // The new ticker runs at once up to its wait, from inside another routine's resume. Its
        // 0.1 s end in the next frame, which gives n0.
        h.start_routine(ticker(s, "n", engine::wait_seconds, 0.1f, 1));
    };
    host.start_routine(boss(host, steps, victim));
    frames(3);
    EXPECT_EQ(steps, (Steps{"v0", "n0"}));
}

// Routines that end or are stopped leave the others' waits with their own routines, and
// each frame resumes in start order, a routine started later coming last.
TEST_F(Routines, WaitsStayWithTheirRoutinesInStartOrderWhileOthersEnd) {
    bool flag = false;
    // The predicate refers to the test's local flag, so the flag must live as long as the routine
    // waits on it.
    auto until = [](Steps& s, bool& f) -> Routine {
        co_await engine::wait_until([&f] { return f; });
        s.push_back("u");
    };
    host.start_routine(ticker(steps, "a", engine::wait_seconds, 0.1f, 4));
    host.start_routine(ticker(steps, "b", engine::wait_seconds, 0.1f, 1));
    host.start_routine(ticker(steps, "c", engine::wait_seconds, 0.2f, 3));
    host.start_routine(ticker(steps, "d", engine::wait_real_seconds, 0.3f, 2));
    engine::RoutineId e = host.start_routine(ticker(steps, "e", engine::wait_seconds, 0.1f, 10));
    host.start_routine(until(steps, flag));
    for (int frame = 1; frame <= 6; ++frame) {
        frames(1);
        // Marks the frame boundary, so the expected list shows in which frame each entry was
        // written and not only the overall order.
        steps.push_back("|");
        // By now b has ended and e is stopped, so d's first entry in frame 3 and c's second in
        // frame 4 show that the remaining waits still belong to the right routines.
        if (frame == 2) host.stop_routine(e);
        if (frame == 3) {
            // Set between frames, so u appears in frame 4. There it follows a3 and c1 in start
            // order and comes before f0, whose routine starts only now.
            flag = true;
            host.start_routine(ticker(steps, "f", engine::wait_seconds, 0.1f, 2));
        }
    }
    EXPECT_EQ(steps, (Steps{"a0", "b0", "e0", "|",  "a1", "c0", "e1", "|",  "a2", "d0", "|",
                            "a3", "c1", "u",  "f0", "|",  "f1", "|",  "c2", "d1", "|"}));
    EXPECT_EQ(scene.routines().routine_count(), 0u);
}

TEST_F(Routines, DelayedCallsFollowScaledTime) {
    int once = 0;
    int repeated = 0;
    app.time().set_time_scale(0.5f);
    host.invoke([&once] { ++once; }, 0.5f);
    // The first number is the delay and the second the interval, so the calls fall due at 0.2, 0.5
    // and 0.8 scaled seconds.
    auto rep = host.invoke_repeating([&repeated] { ++repeated; }, 0.2f, 0.3f);
    frames(9);  // 0.45 scaled seconds
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeated, 1);  // at 0.2
    frames(4);               // 0.65
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 2);  // at 0.5
    app.time().set_time_scale(0.0f);
    frames(20);
    EXPECT_EQ(repeated, 2) << "frozen time fires nothing";
    app.time().set_time_scale(1.0f);
    // At full speed the ten frames below cover a whole second and would pass the call due at 0.8,
    // so an unchanged count shows that the cancel worked.
    host.cancel_invoke(rep);
    frames(10);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(once, 1);
}

TEST_F(Routines, DelayedCallsRunWhileInactiveAndEndWithTheOwner) {
    int calls = 0;
    host.invoke_repeating([&calls] { ++calls; }, 0.1f, 0.1f);
    // Unlike a routine, which ends here, a repeating call goes on: three frames of 0.1 s still
    // give three calls.
    obj.set_active(false);
    frames(3);
    EXPECT_EQ(calls, 3);
    // The removal waits for the end of the next frame, so the call due in that frame makes the
    // count 4 before the owner takes its calls with it.
    scene.destroy(obj);
    frames(3);
    EXPECT_EQ(calls, 4) << "the frame of the destroy still fires, then nothing";
    EXPECT_EQ(scene.routines().invoke_count(), 0u);
}

TEST_F(Routines, DelayedCallMayDestroyItsOwner) {
    int calls = 0;
    host.invoke_repeating(
        [this, &calls] {
            ++calls;
            // The count is raised first, so the callback uses nothing more once its owner is gone.
            scene.destroy_immediate(obj);
        },
        0.1f, 0.1f);
    // After the first of these frames obj and host refer to destroyed objects. The checks below
    // use only the counter and a lookup by name.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.find("host"), nullptr);
}

}  // namespace
