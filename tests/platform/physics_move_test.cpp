/*
 * Checks that a one-step move lands a body on its target and leaves no trace in its velocity or
 * damping. Each case builds a new scene, gives the body its own motion, requests the move, steps
 * once and compares the body with the target. The position cases then step again to see the body's
 * own motion resume, and the damping cases first run a setup that may already contain a finished
 * move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <box2d/b2_body.h>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::Rigidbody2D;
using engine::Vec2;
using physics_test::PhysicsScene;

namespace {

struct MoveCase {
    const char* name;
    BodyType type;
    Vec2 velocity;  // the body's own velocity, which must survive the move
    float damping;
    Vec2 target;
};

TEST(PhysicsMovePosition, ReachesTargetInOneStepAndKeepsOwnVelocity) {
    const std::vector<MoveCase> cases = {
        {"kinematic", BodyType::kinematic, {0.0f, 0.0f}, 0.0f, {0.7f, -0.3f}},
        {"kinematic moving", BodyType::kinematic, {3.0f, 1.0f}, 0.0f, {-0.5f, 0.9f}},
        {"dynamic damped", BodyType::dynamic, {2.0f, -4.0f}, 5.0f, {1.2f, 0.4f}},
        {"dynamic beyond one step's reach", BodyType::dynamic, {0.0f, 0.0f}, 0.0f, {6.0f, -3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        auto& o = ps.body("mover", {0.0f, 0.0f}, c.type, 0.25f);
        // The reference stays valid through the case because the component lives in the scene,
        // which is rebuilt for each row.
        auto& rb = *o.get_component<Rigidbody2D>();
        rb.set_linear_damping(c.damping);
        // The velocity is set before the move is requested and must read back exactly after the
        // step, so whatever speed carries the body to the target may not remain in it.
        rb.set_velocity(c.velocity);
        rb.move_position(c.target);
        ps.step();
        EXPECT_NEAR(rb.position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(rb.position().y, c.target.y, 1e-4f);
        EXPECT_NEAR(o.transform().position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(o.transform().position().y, c.target.y, 1e-4f);
        EXPECT_EQ(rb.velocity(), c.velocity);
        EXPECT_FLOAT_EQ(rb.linear_damping(), c.damping);
        // The move is for one step only: afterwards the body's own velocity rules again.
        const Vec2 before = rb.position();
        ps.step();
        // Box2D divides a dynamic body's velocity by 1 + dt * damping before it advances the
        // position. With velocity 2 and damping 5 the second step covers 2 * dt / (1 + 5 * dt)
        // along x; the undamped rows cover plain velocity * dt.
        const Vec2 expected =
            before + c.velocity * (physics_test::dt / (1.0f + physics_test::dt * c.damping));
        EXPECT_NEAR(rb.position().x, expected.x, 1e-4f);
        EXPECT_NEAR(rb.position().y, expected.y, 1e-4f);
    }
}

TEST(PhysicsMoveRotation, TurnsToAngleInOneStepAndTransformFollows) {
    for (float target : {30.0f, -75.0f, 170.0f}) {
        SCOPED_TRACE(target);
        PhysicsScene ps;
        auto& o = ps.body("turret", {2.0f, 1.0f}, BodyType::kinematic);
        o.get_component<Rigidbody2D>()->move_rotation(target);
        ps.step();
        EXPECT_NEAR(o.get_component<Rigidbody2D>()->rotation(), target, 1e-3f);
        // The transform may express the same angle in another range, such as 285 for -75, so the
        // shortest difference is compared and not the raw numbers.
        EXPECT_NEAR(engine::delta_angle(o.transform().euler_angles().z, target), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(o.get_component<Rigidbody2D>()->angular_velocity(), 0.0f);
    }
}

struct DampingCase {
    const char* name;
    std::function<void(Rigidbody2D&, PhysicsScene&)> setup;  // before the move that is checked
    float linear;                                            // the damping Box2D holds afterwards
    float angular;
};

// The move suspends the damping the body has when its step starts, however it came by it, and
// gives back exactly that.
TEST(PhysicsMovePosition, SuspendsTheDampingTheBodyHasNow) {
    // Runs a complete move, step included, so that anything the engine remembers from it is
    // already in place when the case changes the damping or the body type.
    auto first_move = [](Rigidbody2D& rb, PhysicsScene& ps) {
        rb.move_position({0.3f, 0.0f});
        rb.move_rotation(20.0f);
        ps.step();
    };
    const std::vector<DampingCase> cases = {
        {"damped after a first move",
         [&](Rigidbody2D& rb, PhysicsScene& ps) {
             first_move(rb, ps);
             rb.set_linear_damping(6.0f);
             rb.set_angular_damping(3.0f);
         },
         6.0f, 3.0f},
        {"damping taken away after a damped move",
         [&](Rigidbody2D& rb, PhysicsScene& ps) {
             rb.set_linear_damping(6.0f);
             rb.set_angular_damping(3.0f);
             first_move(rb, ps);
             rb.set_linear_damping(0.0f);
             rb.set_angular_damping(0.0f);
         },
         0.0f, 0.0f},
        {"made dynamic with its damping set while kinematic",
         [&](Rigidbody2D& rb, PhysicsScene& ps) {
             rb.set_body_type(BodyType::kinematic);
             rb.set_linear_damping(4.0f);
             rb.set_angular_damping(2.0f);
             first_move(rb, ps);
             rb.set_body_type(BodyType::dynamic);
         },
         4.0f, 2.0f},
        {"angular damping only",
         [&](Rigidbody2D& rb, PhysicsScene& ps) {
             first_move(rb, ps);
             rb.set_angular_damping(5.0f);
         },
         0.0f, 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        auto& o = ps.body("mover", {0.0f, 0.0f}, BodyType::dynamic, 0.25f);
        auto& rb = *o.get_component<Rigidbody2D>();
        c.setup(rb, ps);
        // The velocities are set after the setup, since a step inside it would otherwise carry the
        // body along and mix with the move under test.
        rb.set_velocity({1.0f, 2.0f});
        rb.set_angular_velocity(30.0f);
        rb.move_position({0.9f, -0.4f});
        rb.move_rotation(45.0f);
        ps.step();
        // Damping left active would make the body fall short: at 6 the speed of the move would be
        // divided by 1 + 6 * dt.
        EXPECT_NEAR(rb.position().x, 0.9f, 1e-4f);
        EXPECT_NEAR(rb.position().y, -0.4f, 1e-4f);
        EXPECT_NEAR(rb.rotation(), 45.0f, 1e-3f);
        // Read from b2Body itself, so the check covers what the solver will use and not just what
        // the component reports. The comparison is exact because the value must be restored, not
        // recomputed.
        EXPECT_EQ(rb.body()->GetLinearDamping(), c.linear);
        EXPECT_EQ(rb.body()->GetAngularDamping(), c.angular);
        EXPECT_EQ(rb.velocity(), Vec2(1.0f, 2.0f));
    }
}

}  // namespace
