/*
 * Checks that object transforms and physics bodies agree in both directions. Most tests build a
 * small scene, step it so that bodies and shapes exist, change a transform or set a velocity, step
 * again and compare the collider's centre, the transform and often an overlap query with positions
 * worked out by hand. Moves made by code have to reach the shape at the next step, while motion
 * from the simulation has to come back into the transform without being taken for such a move. The
 * last test runs one crowded scene twice and compares the results bit by bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using physics_test::PhysicsScene;

namespace {

// Where the world thinks the object's shape is: the centre of its collider.
Vec2 shape_center(GameObject& o) {
    // The object must have a collider, as the pointer is used unchecked. Asking for the base type
    // finds box and circle colliders alike.
    return o.get_component<Collider2D>()->world_center();
}

// One way for code to move a shape. move runs after a first step, when the shape is already in the
// world, and expected is compared with both the collider's centre and the object's position, so
// these colliders carry no offset.
struct CodeMove {
    const char* name;
    // Builds the scene and returns the object whose shape is watched.
    std::function<GameObject&(PhysicsScene&)> build;
    std::function<void(GameObject&)> move;
    Vec2 expected;
};

TEST(PhysicsTransformSync, CodeMovingAnObjectTeleportsItsBody) {
    const std::vector<CodeMove> cases = {
        {"root body",
         [](PhysicsScene& ps) -> GameObject& {
             return ps.body("o", {1, 1}, BodyType::dynamic);
         },
         [](GameObject& o) {
             o.transform().set_position({4, -2, 0});
         },
         {4, -2}},
        {"child body, parent moved",
         [](PhysicsScene& ps) -> GameObject& {
             GameObject& p = ps.scene.create_object("parent");
             // body() sets a world position, and with the parent still at the origin that is also
             // the local position (1, 0).
             return ps.body("o", {1, 0}, BodyType::kinematic, 0.5f, false, &p);
         },
         [](GameObject& o) {
             o.parent()->transform().set_position({0, 3, 0});
             // Turning the parent by 90 degrees takes the local (1, 0) to (0, 1), and the parent's
             // (0, 3) makes that (0, 4).
             o.parent()->transform().set_euler_angles({0, 0, 90});
         },
         {0, 4}},
        {"collider without body",
         [](PhysicsScene& ps) -> GameObject& {
             GameObject& o = ps.scene.create_object("wall");
             o.add_component<engine::BoxCollider2D>(Vec2{2, 1});
             return o;
         },
         [](GameObject& o) {
             o.transform().set_position({-5, 5, 0});
         },
         {-5, 5}},
        {"collider on a child of a body",
         [](PhysicsScene& ps) -> GameObject& {
             // The root's radius of 0.1 keeps it clear of the probe at (0, 2), so the single shape
             // found there is the arm.
             GameObject& root = ps.body("root", {0, 0}, BodyType::kinematic, 0.1f);
             GameObject& arm = ps.scene.create_object("arm", &root);
             arm.add_component<engine::CircleCollider2D>(0.2f);
             return arm;
         },
         [](GameObject& o) {
             o.transform().set_local_position({0, 2, 0});
         },
         {0, 2}},
        // Bodies keep the pose they last saw or wrote; none of these may hide behind it.
        {"root body moved, then read before the step",
         [](PhysicsScene& ps) -> GameObject& {
             return ps.body("o", {1, 1}, BodyType::kinematic);
         },
         [](GameObject& o) {
             o.transform().set_position({2, 3, 0});
             (void)o.transform().position();
         },
         {2, 3}},
        {"parent moved twice, a sibling read between",
         [](PhysicsScene& ps) -> GameObject& {
             GameObject& p = ps.scene.create_object("parent");
             ps.scene.create_object("sibling", &p);
             return ps.body("o", {1, 0}, BodyType::kinematic, 0.5f, false, &p);
         },
         [](GameObject& o) {
             // The sibling is child 0 because it was created first. Reading it between the moves
             // brings its position up to date with the first move only; the second must still
             // reach the body.
             o.parent()->transform().set_position({0, 1, 0});
             (void)o.parent()->child(0).transform().position();
             o.parent()->transform().set_position({0, 2, 0});
         },
         {1, 2}},
        {"grandparent moved after a moving body's write-back",
         [](PhysicsScene& ps) -> GameObject& {
             GameObject& g = ps.scene.create_object("grandparent");
             GameObject& p = ps.scene.create_object("parent", &g);
             GameObject& o = ps.body("o", {1, 0}, BodyType::dynamic, 0.5f, false, &p);
             // The first step carries the body to 1.02 and writes that back. The second starts
             // there under the raised grandparent and adds another 0.02, which gives (1.04, 3).
             o.get_component<Rigidbody2D>()->set_velocity({1, 0});
             return o;
         },
         [](GameObject& o) {
             o.parent()->parent()->transform().set_position({0, 3, 0});
         },
         {1.04f, 3}},
        {"parent scaled",
         [](PhysicsScene& ps) -> GameObject& {
             GameObject& p = ps.scene.create_object("parent");
             return ps.body("o", {1, 0}, BodyType::kinematic, 0.2f, false, &p);
         },
         [](GameObject& o) {
             // The child's local (1, 0) doubles to a world position of (2, 0) although its own
             // transform was not touched.
             o.parent()->transform().set_local_scale({2, 2, 1});
         },
         {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene ps;
        GameObject& o = c.build(ps);
        // Puts the body at its old pose first; without this step the move would only be part of
        // the initial setup.
        ps.step();
        c.move(o);
        ps.step();
        physics_test::expect_near(shape_center(o), c.expected);
        physics_test::expect_near(o.transform().position().xy(), c.expected);
        std::vector<Collider2D*> found;
        ps.world.overlap_circle(c.expected, 0.05f, engine::all_layers, found);
        // Exactly one hit also shows that no shape was left behind or doubled at the new place.
        EXPECT_EQ(found.size(), 1u) << "queries see the new place";
    }
}

// A body under another body moves when the parent body's step is written back: it must
// follow at the next step although its own body did not move.
TEST(PhysicsTransformSync, ABodyCarriedByItsParentBodyFollowsIt) {
    PhysicsScene ps;
    GameObject& carrier = ps.body("carrier", {0, 0}, BodyType::kinematic, 0.3f);
    GameObject& rider = ps.body("rider", {0, 0}, BodyType::kinematic, 0.3f, false, &carrier);
    // body() has just put the rider at the world origin, on top of its carrier; this gives it the
    // offset it must keep.
    rider.transform().set_local_position({0, 2, 0});
    carrier.get_component<Rigidbody2D>()->set_velocity({5, 0});
    // Four steps at 5 units a second move the carrier by 4 * 0.1 = 0.4.
    ps.step(4);
    carrier.get_component<Rigidbody2D>()->set_velocity({0, 0});
    // The carrier's last motion reaches its transform only when a step is written back, so the
    // rider's shape needs a further step to catch up. Stopping the carrier first keeps the target
    // still meanwhile.
    ps.step(2);
    physics_test::expect_near(rider.transform().position().xy(), {0.4f, 2});
    physics_test::expect_near(shape_center(rider), {0.4f, 2});
    std::vector<Collider2D*> found;
    ps.world.overlap_circle({0.4f, 2}, 0.05f, engine::all_layers, found);
    EXPECT_EQ(found.size(), 1u) << "queries see the rider where its parent took it";
}

TEST(PhysicsTransformSync, BodyMotionIsWrittenBackUnderAMovedScaledParent) {
    PhysicsScene ps;
    GameObject& parent = ps.scene.create_object("parent");
    parent.transform().set_position({10, 5, 1});
    parent.transform().set_euler_angles({0, 0, 90});
    parent.transform().set_local_scale({2, 2, 2});
    GameObject& child = ps.scene.create_object("child", &parent);
    child.transform().set_local_position({1, 0, 3});
    auto& rb = child.add_component<Rigidbody2D>(BodyType::dynamic);
    child.add_component<engine::CircleCollider2D>(0.25f);
    const Vec3 start = child.transform().position();
    // The local (1, 0) is scaled to (2, 0), turned to (0, 2) and added to (10, 5).
    physics_test::expect_near(start.xy(), {10, 7});
    // Velocity is in world axes: ten steps add 0.2 to the world x, although under this parent that
    // is a local change of -0.1 in y.
    rb.set_velocity({1, 0});
    rb.set_angular_velocity(90);
    ps.step(10);
    const Vec3 now = child.transform().position();
    physics_test::expect_near(now.xy(), start.xy() + Vec2{0.2f, 0.0f});
    physics_test::expect_near(now.xy(), rb.position(), 1e-5f);
    EXPECT_FLOAT_EQ(now.z, start.z) << "depth is the object's own";
    // 90 degrees a second for 0.2 s adds 18 degrees to the 90 that come from the parent.
    EXPECT_NEAR(engine::delta_angle(child.transform().euler_angles().z, 90.0f + 18.0f), 0.0f, 1e-2f);
    EXPECT_EQ(parent.transform().position(), Vec3(10, 5, 1));
    // Our own write-back is not mistaken for a code move: velocity carries on.
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

// The shape follows world scale and the y facing flip, also when they change later.
TEST(PhysicsTransformSync, ShapeFollowsScaleAndFacingFlip) {
    PhysicsScene ps;
    GameObject& o = ps.scene.create_object("monster");
    o.transform().set_position({3, 0, 0});
    o.add_component<Rigidbody2D>(BodyType::kinematic);
    auto& box = o.add_component<engine::BoxCollider2D>(Vec2{0.5f, 0.5f});
    box.set_offset({1, 0});
    ps.step();
    physics_test::expect_near(shape_center(o), {4, 0});
    o.transform().set_euler_angles({0, 180, 0});
    ps.step();
    physics_test::expect_near(shape_center(o), {2, 0});
    // The offset of 1 grows to 3 and is still mirrored, so the centre lands at 3 - 3 = 0.
    o.transform().set_local_scale({3, 3, 1});
    ps.step();
    physics_test::expect_near(shape_center(o), {0, 0});
    std::vector<Collider2D*> found;
    // The scaled box reaches from -0.75 to 0.75, so a probe at 0.7 touches it; at its old size it
    // would end at 0.25.
    EXPECT_EQ(ps.world.overlap_circle({0.7f, 0}, 0.05f, engine::all_layers, found), 1u)
        << "box is 1.5 wide now";
}

// A monster turning to face left mirrors its frame: its contacts carry on, and a circle
// off the centre moves to the mirrored side.
TEST(PhysicsTransformSync, FacingFlipKeepsContactsAndMovesAnOffsetCircle) {
    std::vector<std::string> log;  // outlives the scene, which logs exits as it goes
    PhysicsScene ps;
    auto [bullet, monster] = ps.touching_pair(log);
    ps.step();
    ASSERT_EQ(log, (std::vector<std::string>{"bullet+monster", "monster+bullet"}));
    // Both circles are centred on their objects, so mirroring leaves the overlap as it was and
    // gives no reason for an exit.
    monster->transform().set_euler_angles({0, 180, 0});
    ps.step(2);
    EXPECT_EQ(log.size(), 2u) << "the flip must not end and restart the contact";

    // Placed ten units away so that this second check adds no contact to the pair above.
    GameObject& o = ps.scene.create_object("offset");
    o.transform().set_position({10, 0, 0});
    o.add_component<Rigidbody2D>(BodyType::kinematic);
    o.add_component<engine::CircleCollider2D>(0.25f).set_offset({1, 0});
    ps.step();
    physics_test::expect_near(shape_center(o), {11, 0});
    o.transform().set_euler_angles({0, 180, 0});
    ps.step();
    physics_test::expect_near(shape_center(o), {9, 0});
}

// Pools fill themselves by copying a template: each copy needs a body and shape of its own.
TEST(PhysicsTransformSync, InstantiatedCopyGetsItsOwnBodyAndShape) {
    PhysicsScene ps;
    GameObject& original = ps.body("monster", {0, 0}, BodyType::dynamic, 0.5f, true);
    // A value set by hand on the original shows that the copy takes over the body's settings and
    // not just its component types.
    original.get_component<Rigidbody2D>()->set_linear_damping(2.0f);
    GameObject& pool = ps.scene.create_object("pool");
    pool.transform().set_position({10, 0, 0});
    GameObject& copy = ps.scene.instantiate(original, &pool);
    ps.step();
    auto* rb = copy.get_component<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_NE(rb->body(), original.get_component<Rigidbody2D>()->body());
    EXPECT_FLOAT_EQ(rb->linear_damping(), 2.0f);
    EXPECT_TRUE(copy.get_component<Collider2D>()->is_trigger());
    std::vector<Collider2D*> found;
    // The original sits at the local origin, so its copy under the pool appears at (10, 0), where
    // nothing else has a shape.
    ASSERT_EQ(ps.world.overlap_circle({10, 0}, 0.1f, engine::all_layers, found), 1u);
    EXPECT_EQ(&found[0]->game_object(), &copy);
}

// Steers 200 solid circles towards the origin among 40 triggers, so that they crowd together and
// their results depend on the order in which contacts are solved. Returns position and velocity of
// each circle, four floats apiece, in creation order.
std::vector<float> run_crowd() {
    PhysicsScene ps;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> u(-15, 15);
    std::vector<Rigidbody2D*> crowd;
    for (int i = 0; i < 200; ++i) {
        // The values in a braced list are evaluated from left to right, so x is drawn before y in
        // each run.
        GameObject& m = ps.body("m", {u(rng), u(rng)}, BodyType::dynamic, 0.4f);
        m.get_component<Rigidbody2D>()->set_fixed_rotation(true);
        crowd.push_back(m.get_component<Rigidbody2D>());
    }
    for (int i = 0; i < 40; ++i) ps.body("b", {u(rng), u(rng)}, BodyType::kinematic, 0.1f, true);
    for (int s = 0; s < 120; ++s) {
        // Set anew before each step, which overrides what collisions did to the velocity and keeps
        // the crowd pressing inwards.
        for (Rigidbody2D* rb : crowd) rb->set_velocity((Vec2{0, 0} - rb->position()).normalized() * 3.0f);
        ps.step();
    }
    std::vector<float> out;
    for (Rigidbody2D* rb : crowd) {
        Vec3 p = rb->transform().position();
        out.insert(out.end(), {p.x, p.y, rb->velocity().x, rb->velocity().y});
    }
    return out;
}

TEST(PhysicsDeterminism, SameSceneSteppedTwiceIsBitIdentical) {
    const auto a = run_crowd();
    const auto b = run_crowd();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    // The size check above keeps memcmp within both arrays.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
