// The step copies poses between objects and bodies from a dense list of the bodies' state, in
// slot order, and writes back only the bodies the step moved. These cases change that list under
// it: bodies leaving from its middle, switched off and on, turned into another kind, moved by
// code between steps, and bodies carried by a body in another slot.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physics_test::PhysicsScene;

namespace {

Rigidbody2D& rb_of(GameObject& o) {
    return *o.get_component<Rigidbody2D>();
}

// The object, its shape and the world's queries all agree that it is at `at`.
void expect_at(PhysicsScene& ps, GameObject& o, Vec2 at) {
    physics_test::expect_near(o.transform().position().xy(), at);
    physics_test::expect_near(o.get_component<Collider2D>()->world_center(), at);
    std::vector<Collider2D*> found;
    ps.world.overlap_circle(at, 0.05f, engine::all_layers, found);
    ASSERT_EQ(found.size(), 1u) << "queries find it there";
    EXPECT_EQ(&found[0]->game_object(), &o);
}

// Each body runs 1 unit per second along x from its own row; with 0.02 s steps that is 0.02 a step.
struct Row {
    GameObject* o;
    float y;
};

std::vector<Row> moving_rows(PhysicsScene& ps, int n) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        const float y = 3.0f * static_cast<float>(i);
        GameObject& o = ps.body("b" + std::to_string(i), {0, y}, BodyType::kinematic, 0.3f);
        rb_of(o).set_velocity({1, 0});
        rows.push_back({&o, y});
    }
    return rows;
}

// Whatever leaves, the bodies left keep following their objects both ways.
TEST(PhysicsBodySync, BodiesLeavingFromTheMiddleLeaveTheOthersInStep) {
    struct Leave {
        const char* name;
        std::function<void(PhysicsScene&, GameObject& gone)> remove;
    };
    const std::vector<Leave> cases = {
        {"object destroyed", [](PhysicsScene& ps, GameObject& o) { ps.scene.destroy_immediate(o); }},
        {"body destroyed, collider kept",
         [](PhysicsScene& ps, GameObject& o) { ps.scene.destroy_immediate(rb_of(o)); }},
        {"object destroyed at the frame's end",
         [](PhysicsScene& ps, GameObject& o) {
             ps.scene.destroy(o);
             ps.step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        std::vector<Row> rows = moving_rows(ps, 5);
        ps.step(5);
        c.remove(ps, *rows[1].o);
        rows.erase(rows.begin() + 1);
        ps.step();
        // The last body took the free slot; now it leaves from there.
        c.remove(ps, *rows.back().o);
        rows.pop_back();
        ps.step();
        // Moved by code, then on by its velocity: the step must take the body from the new place.
        rows[0].o->transform().set_position({-4, rows[0].y, 0});
        rows.back().o->transform().set_position({-8, rows.back().y, 0});
        ps.step();
        expect_at(ps, *rows[0].o, {-4.0f + 0.02f, rows[0].y});
        expect_at(ps, *rows.back().o, {-8.0f + 0.02f, rows.back().y});
        for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
            const Vec2 body = rb_of(*rows[i].o).position();
            physics_test::expect_near(rows[i].o->transform().position().xy(), body);
            EXPECT_GT(body.x, 0.1f) << rows[i].o->name() << " kept moving";
        }
    }
}

// A handler that removes a body during trigger delivery moves another into its slot before the
// next step; that body must still be the one its object follows.
TEST(PhysicsBodySync, ABodyRemovedByATriggerHandlerLeavesItsSlotToAnother) {
    std::vector<std::string> log;
    PhysicsScene ps;
    std::vector<Row> rows = moving_rows(ps, 4);
    GameObject& trap = ps.body("trap", {0.6f, rows[1].y}, BodyType::kinematic, 0.1f, true);
    trap.add_component<physics_test::ContactRecorder>(log).react = [&ps](GameObject&, GameObject& other) {
        ps.scene.destroy_immediate(other);
    };
    ps.step(20);
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log[0], "trap+b1");
    rows[3].o->transform().set_position({-2, rows[3].y, 0});
    ps.step();
    expect_at(ps, *rows[3].o, {-2.0f + 0.02f, rows[3].y});
    physics_test::expect_near(rows[0].o->transform().position().xy(), {0.42f, 0});
}

// While switched off a body takes no part; switched on it starts from where its object is and
// its motion is written back again.
TEST(PhysicsBodySync, ABodySwitchedOffAndOnFollowsBothWays) {
    struct Switch {
        const char* name;
        std::function<void(GameObject&, bool on)> set;
    };
    const std::vector<Switch> cases = {
        {"simulated", [](GameObject& o, bool on) { rb_of(o).set_simulated(on); }},
        {"component enabled", [](GameObject& o, bool on) { rb_of(o).set_enabled(on); }},
        {"object active", [](GameObject& o, bool on) { o.set_active(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        std::vector<Row> rows = moving_rows(ps, 3);
        GameObject& o = *rows[1].o;
        ps.step(5);
        c.set(o, false);
        ps.step(5);
        physics_test::expect_near(o.transform().position().xy(), {0.1f, rows[1].y});
        o.transform().set_position({5, rows[1].y, 0});
        ps.step(2);
        c.set(o, true);
        ps.step(10);
        expect_at(ps, o, {5.2f, rows[1].y});
        o.transform().set_position({-5, rows[1].y, 0});
        ps.step();
        expect_at(ps, o, {-4.98f, rows[1].y});
        physics_test::expect_near(rows[2].o->transform().position().xy(), {0.46f, rows[2].y});
    }
}

// Pools copy their templates: a copy made switched off gets its body off, and must join the steps
// once switched on.
TEST(PhysicsBodySync, ACopyMadeSwitchedOffJoinsTheStepsWhenSwitchedOn) {
    PhysicsScene ps;
    GameObject& original = ps.body("shot", {0, 0}, BodyType::kinematic, 0.3f);
    rb_of(original).set_simulated(false);
    GameObject& copy = ps.scene.instantiate(original);
    copy.transform().set_position({0, 4, 0});
    ps.step();
    rb_of(copy).set_simulated(true);
    rb_of(copy).set_velocity({1, 0});
    ps.step(10);
    expect_at(ps, copy, {0.2f, 4});
}

// A body that starts static and becomes one the step moves is written back from then on, and one
// made static stays where it is.
TEST(PhysicsBodySync, ABodyTurnedIntoAnotherKindIsWrittenBackAsItsKind) {
    PhysicsScene ps;
    GameObject& wall = ps.body("wall", {0, 0}, BodyType::static_body, 0.3f);
    GameObject& cart = ps.body("cart", {0, 3}, BodyType::kinematic, 0.3f);
    rb_of(cart).set_velocity({1, 0});
    ps.step(5);
    rb_of(wall).set_body_type(BodyType::kinematic);
    rb_of(wall).set_velocity({0, -1});
    rb_of(cart).set_body_type(BodyType::static_body);
    ps.step(10);
    expect_at(ps, wall, {0, -0.2f});
    expect_at(ps, cart, {0.1f, 3});
}

// A body under another body moves when that one is written back, whichever comes first in the
// walk: at the next step its own body must follow, and go on from there.
TEST(PhysicsBodySync, ARiderFollowsItsCarrierInEitherSlotOrder) {
    for (const bool rider_first : {false, true}) {
        SCOPED_TRACE(rider_first ? "rider's slot first" : "carrier's slot first");
        PhysicsScene ps;
        GameObject* rider = nullptr;
        GameObject* carrier = nullptr;
        if (rider_first) {
            rider = &ps.body("rider", {0, 2}, BodyType::kinematic, 0.3f);
            carrier = &ps.body("carrier", {0, 0}, BodyType::kinematic, 0.3f);
            rider->transform().set_parent(&carrier->transform());
        } else {
            carrier = &ps.body("carrier", {0, 0}, BodyType::kinematic, 0.3f);
            rider = &ps.body("rider", {0, 2}, BodyType::kinematic, 0.3f, false, carrier);
        }
        ps.step();
        rb_of(*carrier).set_velocity({5, 0});
        ps.step(4);
        rb_of(*carrier).set_velocity({0, 0});
        ps.step(2);
        expect_at(ps, *rider, {0.4f, 2});
        rb_of(*rider).set_velocity({0, 1});
        ps.step(5);
        expect_at(ps, *rider, {0.4f, 2.1f});
        expect_at(ps, *carrier, {0.4f, 0});
    }
}

// A turn by code is where the body starts the step from: the write-back after it must not turn
// the object again by the difference.
TEST(PhysicsBodySync, ATurnByCodeIsKeptThroughTheStep) {
    struct Turn {
        const char* name;
        std::function<void(GameObject&)> turn;
    };
    const std::vector<Turn> cases = {
        {"turned while live",
         [](GameObject& o) {
             o.transform().set_euler_angles({0, 0, 30});
         }},
        {"turned while inactive",
         [](GameObject& o) {
             o.set_active(false);
             o.transform().set_euler_angles({0, 0, 30});
             o.set_active(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        GameObject& o = ps.body("o", {1, 1}, BodyType::kinematic, 0.3f);
        rb_of(o).set_velocity({1, 0});
        ps.step(3);
        c.turn(o);
        ps.step(2);
        EXPECT_NEAR(engine::delta_angle(o.transform().euler_angles().z, 30.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(engine::delta_angle(rb_of(o).rotation(), 30.0f), 0.0f, 1e-3f);
        physics_test::expect_near(o.transform().position().xy(), {1.1f, 1});
    }
}

// A move asked for before the step is done in that step, exactly once, whatever else happens to
// the list of bodies first.
TEST(PhysicsBodySync, APendingMoveIsDoneOnceWhateverHappensBeforeTheStep) {
    struct Before {
        const char* name;
        Vec2 target;  // for b3, the last of four bodies in slot order
        std::function<void(PhysicsScene&, std::vector<Row>&)> then;
        Vec2 expected;  // where b3 is after two steps, on at its own 1 unit a second along y
    };
    const std::vector<Before> cases = {
        {"nothing", {0.5f, 9}, [](PhysicsScene&, std::vector<Row>&) {}, {0.5f, 9.02f}},
        {"a query syncs the transforms first",
         {0.5f, 9},
         [](PhysicsScene& ps, std::vector<Row>&) { ps.world.sync_transforms(); },
         {0.5f, 9.02f}},
        {"switched off and on again",
         {0.5f, 9},
         [](PhysicsScene& ps, std::vector<Row>& rows) {
             rb_of(*rows[3].o).set_simulated(false);
             ps.step();
             rb_of(*rows[3].o).set_simulated(true);
         },
         {0, 9.04f}},
        {"a body before it leaves",
         {0.5f, 9},
         [](PhysicsScene& ps, std::vector<Row>& rows) { ps.scene.destroy_immediate(*rows[0].o); },
         {0.5f, 9.02f}},
        {"too far for a step, another far mover leaves",
         {7, 9},
         [](PhysicsScene& ps, std::vector<Row>& rows) {
             rb_of(*rows[1].o).move_position({-7, 3});
             ps.scene.destroy_immediate(*rows[1].o);
         },
         {7, 9.02f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        std::vector<Row> rows = moving_rows(ps, 4);
        for (const Row& r : rows) rb_of(*r.o).set_velocity({0, 1});
        ps.step();
        for (const Row& r : rows) r.o->transform().set_position({0, r.y, 0});
        GameObject& mover = *rows[3].o;
        rb_of(mover).move_position(c.target);
        c.then(ps, rows);
        ps.step(2);
        expect_at(ps, mover, c.expected);
        EXPECT_EQ(rb_of(mover).velocity(), Vec2(0, 1)) << "its own velocity is back";
    }
}

}  // namespace
