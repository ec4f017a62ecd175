// The frame passes visit only components that run the hook, in the order of the scene's
// component list, and changes made during a pass apply ahead of it only.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

using core_test::Journal;
using core_test::only;
using core_test::Recorder;
using engine::GameObject;

// Reacts to events only: takes no place in any pass.
class Quiet : public engine::ComponentOf<Quiet> {};

// Notes its own update and, once, runs `once` from inside the update pass.
class Meddler : public engine::ComponentOf<Meddler> {
public:
    explicit Meddler(Journal& log) : log_(&log) {}
    std::function<void()> once;
    void update() override {
        log_->push_back("m:update");
        // The exchange empties `once` before the call, so the change runs in a single frame; in
        // other frames the function is empty and only the journal entry is made.
        if (auto f = std::exchange(once, nullptr)) f();
    }

private:
    Journal* log_;
};

// Members are built top down and destroyed bottom up: the journal has to come before the app, as
// recorders write to it during teardown, and the scene reference needs the app to exist.
class HookOrder : public ::testing::Test {
protected:
    Journal log;
    engine::HeadlessApp app{core_test::quiet_options()};
    engine::Scene& scene = app.scene();

    // Equal to the 0.02 s frames the order tests step, so each hook, the fixed one included, is
    // expected once per label and frame.
    HookOrder() { app.time().set_fixed_delta_time(0.02f); }
    Recorder& add(GameObject& o, const std::string& label) { return o.add_component<Recorder>(log, label); }
};

// Five objects run, the second and fourth sit out a frame and return in reverse order while "f"
// joins. The expected order is still that of creation: a, b, c, d, e, f.
TEST_F(HookOrder, PooledObjectsSwitchedOnAgainKeepTheirPlace) {
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        GameObject& o = scene.create_object(name);
        // Sits between the recorders in the component list but must not show up in any pass.
        o.add_component<Quiet>();
        add(o, name);
        objects.push_back(&o);
    }
    app.step_frames(1, 0.02f);
    objects[1]->set_active(false);
    objects[3]->set_active(false);
    app.step_frames(1, 0.02f);
    // Back in the other order, and a newcomer joins meanwhile: it comes last.
    objects[3]->set_active(true);
    objects[1]->set_active(true);
    add(scene.create_object("f"), "f");
    // Lets "f" start and the returning objects rejoin; only the settled frame after it is
    // compared.
    app.step_frames(1, 0.02f);
    log.clear();
    app.step_frames(1, 0.02f);
    const Journal in_order{"a", "b", "c", "d", "e", "f"};
    for (const std::string hook : {"fixed", "update", "late"}) {
        Journal want;
        for (const auto& label : in_order) want.push_back(label + ":" + hook);
        EXPECT_EQ(only(log, hook), want) << hook;
    }
}

// A component seen running a base hook leaves that hook's list during the walk itself, and
// a later walk closes the gaps; neither may skip, repeat or reorder the components that run.
TEST_F(HookOrder, ComponentsWithoutAHookLeaveItsWalkWithoutDisturbingIt) {
    // Holds the recorders' labels alone. Each of the 100 recorders has one Quiet before it and one
    // on a child object, so components without hooks lie between all the neighbours.
    Journal in_order;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.create_object("o");
        o.add_component<Quiet>();
        const std::string label = "r" + std::to_string(i);
        recorders.push_back(&add(o, label));
        scene.create_object("q", &o).add_component<Quiet>();
        in_order.push_back(label);
    }
    // Here the journal is cleared before every frame, the first included, because that is the walk
    // during which the components without hooks drop out.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        log.clear();
        app.step_frames(1, 0.02f);
        for (const std::string hook : {"fixed", "update", "late"}) {
            Journal want;
            for (const auto& label : in_order) want.push_back(label + ":" + hook);
            EXPECT_EQ(only(log, hook), want) << hook;
        }
        // Switched off and on between frames: it must find its own entry again.
        recorders[50]->set_enabled(false);
        // In the next frame r50 must again stand between r49 and r51, not at the end like a
        // newcomer.
        recorders[50]->set_enabled(true);
    }
}

// Removed components leave gaps in the scene's list that close only once they are many;
// before and after, newcomers come last and components switched off and on keep their place.
TEST_F(HookOrder, GapsLeftByRemovalsKeepEveryPlace) {
    std::vector<GameObject*> objects;
    Journal in_order;
    for (int i = 0; i < 20; ++i) {
        const std::string label = "r" + std::to_string(i);
        objects.push_back(&scene.create_object(label));
        add(*objects.back(), label);
        in_order.push_back(label);
    }
    app.step_frames(1, 0.02f);
    // Both ends are included: remove(3, 4) takes r3 and r4 out of the scene and out of the
    // expected order.
    auto remove = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            scene.destroy(*objects[static_cast<std::size_t>(i)]);
            std::erase(in_order, "r" + std::to_string(i));
        }
    };
    // Leaves in_order untouched, since switching off and on must not move the component.
    auto toggle = [&](int i) {
        objects[static_cast<std::size_t>(i)]->set_active(false);
        objects[static_cast<std::size_t>(i)]->set_active(true);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on one another, so their order matters. After the third one r0 to r2, r5 and
    // r16 to r19 are left, followed by n0, n1 and n2.
    const std::vector<Step> steps = {
        {"a few removed, one joins", [&] { remove(3, 4); }},
        {"one switched off and on behind the gaps", [&] { toggle(5); }},
        {"many removed, one joins", [&] { remove(6, 15); }},
        {"switched off and on after the gaps closed", [&] { toggle(17); }},
    };
    int joined = 0;
    for (const Step& step : steps) {
        step.change();
        const std::string label = "n" + std::to_string(joined++);
        add(scene.create_object(label), label);
        in_order.push_back(label);
        // The first frame takes in the removals and starts the newcomer; the second one is
        // compared.
        app.step_frames(1, 0.02f);
        log.clear();
        app.step_frames(1, 0.02f);
        for (const std::string hook : {"fixed", "update", "late"}) {
            Journal want;
            for (const auto& l : in_order) want.push_back(l + ":" + hook);
            EXPECT_EQ(only(log, hook), want) << step.what << ", " << hook;
        }
    }
}

// One change made in the middle of an update pass. `prepare` runs between frames and may be null,
// `during` runs inside the meddler's update, and the two journals are the updates expected in that
// frame and in the one after.
struct MidWalkCase {
    const char* name;
    std::function<void(engine::Scene&, GameObject& behind, GameObject& ahead)> prepare;
    std::function<void(engine::Scene&, GameObject& behind, GameObject& ahead)> during;
    Journal this_frame;
    Journal next_frame;
};

void PrintTo(const MidWalkCase& c, std::ostream* os) {
    *os << c.name;
}

// Enough switched-off entries that the lists drop them, so a comeback is a real insertion.
void park_a_crowd(engine::Scene& scene, Journal& log) {
    // Created after "ahead", these 1100 recorders come last in the walk. They start out switched
    // on and write "p:update" until park() switches their parent off.
    GameObject& parked = scene.create_object("parked");
    for (int i = 0; i < 1100; ++i) scene.create_object("p", &parked).add_component<Recorder>(log, "p");
}

class MidWalk : public HookOrder, public ::testing::WithParamInterface<MidWalkCase> {};

// Creation order sets the walk: "behind" has been visited when the meddler runs, "ahead" has not.
// A change to "ahead" must therefore show in the same frame, one that brings "behind" back only in
// the next.
TEST_P(MidWalk, ChangesApplyAheadOfTheWalkOnly) {
    const MidWalkCase& c = GetParam();
    GameObject& behind = scene.create_object("behind");
    add(behind, "behind");
    GameObject& middle = scene.create_object("middle");
    auto& meddler = middle.add_component<Meddler>(log);
    GameObject& ahead = scene.create_object("ahead");
    add(ahead, "ahead");
    park_a_crowd(scene, log);
    app.step_frames(1);
    if (c.prepare) c.prepare(scene, behind, ahead);
    // Lets the prepared state settle, including the tidying that park() asks for, before the walk
    // under test.
    app.step_frames(1);
    // Capturing locals by reference works because the very next frame uses the function up.
    meddler.once = [&] { c.during(scene, behind, ahead); };
    log.clear();
    app.step_frames(1);
    // Keeps the update entries and drops those of the crowd, which still runs in the cases that do
    // not park it.
    const auto seen = [](const Journal& j) {
        Journal out;
        for (const auto& e : only(j, "update"))
            if (e != "p:update") out.push_back(e);
        return out;
    };
    EXPECT_EQ(seen(log), c.this_frame);
    log.clear();
    app.step_frames(1);
    // Shows the lasting result: after "enable_behind" the first frame has only m and ahead, this
    // one all three.
    EXPECT_EQ(seen(log), c.next_frame);
}

void park(engine::Scene& scene) {
    // Switches off the whole crowd through its parent. The lookup below happens after that, so it
    // relies on find() returning inactive objects too.
    scene.find("parked")->set_active(false);
    // A removal makes the next start pass tidy the lists.
    scene.destroy(scene.find("parked")->child(0));
}

// The updates of a frame in which all three components run, in creation order.
const Journal all{"behind:update", "m:update", "ahead:update"};

// The last argument turns each case name into part of the test's name, so names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidWalk,
    ::testing::Values(
        MidWalkCase{"disable_ahead",
                    nullptr,
                    [](auto&, auto&, GameObject& a) { a.get_component<Recorder>()->set_enabled(false); },
                    {"behind:update", "m:update"},
                    {"behind:update", "m:update"}},
        MidWalkCase{"enable_ahead",
                    [](auto&, auto&, GameObject& a) { a.get_component<Recorder>()->set_enabled(false); },
                    [](auto&, auto&, GameObject& a) { a.get_component<Recorder>()->set_enabled(true); }, all,
                    all},
        MidWalkCase{"enable_behind",
                    [](auto&, GameObject& b, auto&) { b.get_component<Recorder>()->set_enabled(false); },
                    [](auto&, GameObject& b, auto&) { b.get_component<Recorder>()->set_enabled(true); },
                    {"m:update", "ahead:update"},
                    all},
        MidWalkCase{"destroy_ahead",
                    nullptr,
                    [](engine::Scene& s, auto&, GameObject& a) { s.destroy(a); },
                    {"behind:update", "m:update"},
                    {"behind:update", "m:update"}},
        MidWalkCase{"activate_behind",
                    [](auto&, GameObject& b, auto&) { b.set_active(false); },
                    [](auto&, GameObject& b, auto&) { b.set_active(true); },
                    {"m:update", "ahead:update"},
                    all},
        MidWalkCase{"enable_behind_after_its_entry_was_dropped",
                    [](engine::Scene& s, GameObject& b, auto&) {
                        // The frame after `prepare` drops this entry together with the crowd's.
                        // Enabling it then inserts a new entry at a place the walk has already
                        // passed, so "behind" must wait a frame and "ahead" must not run twice.
                        b.get_component<Recorder>()->set_enabled(false);
                        park(s);
                    },
                    [](auto&, GameObject& b, auto&) { b.get_component<Recorder>()->set_enabled(true); },
                    {"m:update", "ahead:update"},
                    all},
        MidWalkCase{"activate_ahead_after_its_entry_was_dropped",
                    [](engine::Scene& s, auto&, GameObject& a) {
                        // The mirror case: the new entry goes in at a place still to come, so
                        // "ahead" runs in the very frame that switches it on.
                        a.set_active(false);
                        park(s);
                    },
                    [](auto&, auto&, GameObject& a) { a.set_active(true); }, all, all}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
