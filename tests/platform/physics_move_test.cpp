#include <gtest/gtest.h>

#include <vector>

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
        auto& rb = *o.get_component<Rigidbody2D>();
        rb.set_linear_damping(c.damping);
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
        EXPECT_NEAR(engine::delta_angle(o.transform().euler_angles().z, target), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(o.get_component<Rigidbody2D>()->angular_velocity(), 0.0f);
    }
}

}  // namespace
