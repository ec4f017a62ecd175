// Lifecycle order of components: awake, enable/disable through the hierarchy,
// start before the first update, and which hooks run in a frame.

#include <gtest/gtest.h>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

using core_test::Journal;
using core_test::only;
using core_test::Recorder;
using engine::GameObject;

// Common ground for the order tests: a quiet app and one journal that the recorders share. The
// fixed step is raised to 100 s, which the short frames here do not reach, so "fixed" entries
// appear only in tests that lower it.
class Lifecycle : public ::testing::Test {
protected:
    Journal log;  // outlives the app, whose teardown still reports
    engine::HeadlessApp app{core_test::quiet_options()};
    engine::Scene& scene = app.scene();

    // Fixed steps only where a test asks for them, so journals stay short.
    Lifecycle() { app.time().set_fixed_delta_time(100.0f); }

    Recorder& add(GameObject& o, const std::string& label) { return o.add_component<Recorder>(log, label); }
};

TEST_F(Lifecycle, FirstFrameRunsStartBeforeFixedUpdateAndUpdate) {
    GameObject& o = scene.create_object("o");
    add(o, "a");
    app.time().set_fixed_delta_time(0.02f);
    // Awake and enable run inside add_component itself, before any frame; start waits for the
    // first frame.
    EXPECT_EQ(log, (Journal{"a:awake", "a:enable"}));
    log.clear();
    app.step_frames(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (Journal{"a:start", "a:fixed", "a:update", "a:late"}));
}

// Writes each frame-loop hook into the journal; destroys `doomed` after update.
struct FrameHooks : engine::SceneSystem {
    // Set by the test after add_system, which builds the system without arguments. The hooks use
    // it unchecked, so it must be set before the first frame.
    Journal* log = nullptr;
    engine::Handle<GameObject> doomed;
    void begin_frame() override { log->push_back("sys:begin"); }
    void fixed_step(float) override { log->push_back("sys:fixed"); }
    void after_update() override {
        log->push_back("sys:after_update");
        // An empty handle gives null, and so does one whose object has been removed, so the object
        // is destroyed once and other frames do nothing here.
        if (GameObject* o = doomed.get()) scene().destroy(*o);
    }
    void end_frame() override { log->push_back("sys:end"); }
    void render() override { log->push_back("sys:render"); }
};

// Physics, routines, delayed calls and removal all rely on where they sit in the frame.
TEST_F(Lifecycle, OneFrameRunsHooksSystemsRoutinesAndRemovalInOrder) {
    app.time().set_fixed_delta_time(0.02f);
    GameObject& o = scene.create_object("o");
    Recorder& a = add(o, "a");
    GameObject& gone = scene.create_object("gone");
    add(gone, "gone");
    auto& hooks = scene.add_system<FrameHooks>();
    hooks.log = &log;
    app.step_frames(1, 0.01f);  // start everything, no fixed step yet
    // Set only after the warm-up frame, so that "gone" has started and takes part in the measured
    // frame up to its removal.
    hooks.doomed = gone.handle();

    // The journal comes in as a parameter because a coroutine stores its parameters in its own
    // frame, while a capture would be read through the lambda object on resuming.
    auto routine = [](Journal& j) -> engine::Routine {
        co_await engine::next_frame();
        j.push_back("routine");
    };
    auto at_end = [](Journal& j) -> engine::Routine {
        co_await engine::end_of_frame();
        j.push_back("end_of_frame");
    };
    a.start_routine(routine(log));
    a.start_routine(at_end(log));
    // A delay of 0 still waits for its turn in the frame. Were it called at once, the clear below
    // would wipe the entry.
    a.invoke([this] { log.push_back("invoke"); }, 0.0f);
    log.clear();
    app.step_frames(1, 0.03f);  // 0.01 carried over + 0.03: two fixed steps
    // "gone" is destroyed after the updates: it gets no late update, but its disable and destroy
    // come only after the systems' end_frame and before render. Routines resume ahead of delayed
    // calls, both between after_update and the late updates.
    EXPECT_EQ(
        log, (Journal{"sys:begin", "a:fixed", "gone:fixed", "sys:fixed", "a:fixed", "gone:fixed", "sys:fixed",
                      "a:update", "gone:update", "sys:after_update", "routine", "invoke", "a:late",
                      "end_of_frame", "sys:end", "gone:disable", "gone:destroy", "sys:render"}));
}

TEST_F(Lifecycle, ActivationWalksTheSubtreeParentFirstAndSkipsInactiveChildren) {
    GameObject& root = scene.create_object("root");
    // Switched off before it has children or components, so nothing added below it wakes.
    root.set_active(false);
    GameObject& mid = scene.create_object("mid", &root);
    GameObject& off = scene.create_object("off", &mid);
    off.set_active(false);
    add(root, "root");
    add(mid, "mid");
    add(off, "off");
    EXPECT_TRUE(log.empty()) << "nothing wakes under an inactive root";

    // The first activation brings the postponed awake calls. Each object is awake and enabled
    // before its child is visited, and "off" is passed over because its own flag is false.
    root.set_active(true);
    EXPECT_EQ(log, (Journal{"root:awake", "root:enable", "mid:awake", "mid:enable"}));
    log.clear();

    root.set_active(false);
    EXPECT_EQ(log, (Journal{"root:disable", "mid:disable"}));
    // The parent's state changes only what holds in the hierarchy; the child's own flag stays
    // true, which is why it comes back with the root.
    EXPECT_FALSE(mid.active_in_hierarchy());
    EXPECT_TRUE(mid.active_self());
    log.clear();

    // Only sets the object's own flag. Its awake follows when the root is switched on, while root
    // and mid, awake already, are merely enabled.
    off.set_active(true);  // still under an inactive root
    EXPECT_TRUE(log.empty());
    root.set_active(true);
    EXPECT_EQ(log, (Journal{"root:enable", "mid:enable", "off:awake", "off:enable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& hidden = scene.create_object("hidden");
    hidden.set_active(false);
    GameObject& o = scene.create_object("o");
    add(o, "o");
    log.clear();
    // The object's own flag stays on; the inactive parent alone disables it. Moving it back to the
    // top level enables it without a second awake.
    o.set_parent(&hidden);
    EXPECT_EQ(log, (Journal{"o:disable"}));
    o.set_parent(nullptr);
    EXPECT_EQ(log, (Journal{"o:disable", "o:enable"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabledAndBeforeItsFirstUpdate) {
    GameObject& o = scene.create_object("o");
    Recorder& r = add(o, "a");
    // Adding has already run awake and enable, so these are in the journal, but the two frames
    // below must not bring a start.
    r.set_enabled(false);
    app.step_frames(2);
    EXPECT_EQ(log, (Journal{"a:awake", "a:enable", "a:disable"}));
    log.clear();

    r.set_enabled(true);
    app.step_frames(1);
    // Start was held back, not lost: it comes in the first frame after enabling, just ahead of the
    // update.
    EXPECT_EQ(log, (Journal{"a:enable", "a:start", "a:update", "a:late"}));
    log.clear();

    // Re-enabling never starts twice.
    r.set_enabled(false);
    r.set_enabled(true);
    app.step_frames(1);
    EXPECT_EQ(log, (Journal{"a:disable", "a:enable", "a:update", "a:late"}));
}

// Adds a recorder on a new object from inside its own update, once.
class Spawner : public engine::Component {
public:
    explicit Spawner(Journal& log) : log_(log) {}
    void update() override {
        if (spawned_) return;
        // Without this flag every frame would add another "late" object and the second frame's
        // journal would hold its entries too.
        spawned_ = true;
        scene().create_object("late").add_component<Recorder>(log_, "late");
    }

private:
    Journal& log_;
    bool spawned_ = false;
};

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsNextFrame) {
    // The spawner writes nothing itself, so the journal holds only what the new recorder does.
    scene.create_object("spawner").add_component<Spawner>(log);
    app.step_frames(1);
    EXPECT_EQ(log, (Journal{"late:awake", "late:enable"})) << "no update in the frame it was added";
    log.clear();
    app.step_frames(1);
    EXPECT_EQ(log, (Journal{"late:start", "late:update", "late:late"}));
}

TEST_F(Lifecycle, InactiveOrDisabledComponentsGetNoUpdates) {
    GameObject& o = scene.create_object("o");
    add(o, "a");
    GameObject& p = scene.create_object("p");
    // Covers both ways of being silent: "b" is disabled as a component from the start, while "a"
    // runs one frame before its whole object is switched off.
    add(p, "b").set_enabled(false);
    app.step_frames(1);
    o.set_active(false);
    log.clear();
    app.step_frames(3, 0.05f);
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ApplicationPauseReachesAwokenComponents) {
    GameObject& o = scene.create_object("o");
    // Awake is enough to hear of a pause: no frame has run yet, so this component has not started.
    add(o, "a");
    GameObject& hidden = scene.create_object("hidden");
    // Switched off before its recorder is added, so that one does not wake and must get neither
    // call.
    hidden.set_active(false);
    add(hidden, "never_awoken");
    log.clear();
    app.pause_app();
    app.step_frames(1);
    app.engine().set_application_paused(true);  // no change, no second call
    app.resume_app();
    app.step_frames(1);
    // Exactly one entry each, although the engine was told twice that it is paused.
    EXPECT_EQ(only(log, "pause"), (Journal{"a:pause"}));
    EXPECT_EQ(only(log, "resume"), (Journal{"a:resume"}));
    EXPECT_FALSE(app.engine().application_paused());
}

// A lookup finds the first system of the type or derived from it, before and after
// systems are added, however often it is asked.
struct Physicsish : engine::SceneSystem {};
// Answers lookups for itself and for its base, which tells an exact match from a derived one.
struct SteppedPhysics : Physicsish {};
struct Texts : engine::SceneSystem {};

TEST_F(Lifecycle, SystemLookupsFollowTheSystemsAdded) {
    // Holds the expected systems as base pointers, null where the lookup must find nothing.
    struct Want {
        engine::SceneSystem* physicsish;
        engine::SceneSystem* stepped;
        engine::SceneSystem* texts;
    };
    // Asks twice so that a remembered answer is checked as well as a fresh one. Asking before
    // anything is added makes sure that an early "none" does not stick.
    auto ask = [&](const Want& want, const char* when) {
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(scene.system<Physicsish>(), want.physicsish) << when;
            EXPECT_EQ(scene.system<SteppedPhysics>(), want.stepped) << when;
            EXPECT_EQ(scene.system<Texts>(), want.texts) << when;
        }
    };
    ask({nullptr, nullptr, nullptr}, "none added");
    auto& stepped = scene.add_system<SteppedPhysics>();
    ask({&stepped, &stepped, nullptr}, "a derived one added");
    // The exact type is now present too, but the derived system was added first and must remain
    // the answer for Physicsish.
    scene.add_system<Physicsish>();
    auto& texts = scene.add_system<Texts>();
    ask({&stepped, &stepped, &texts}, "a base one added after it");
}

}  // namespace
