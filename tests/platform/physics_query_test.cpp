/*
 * Compares the world's overlap, raycast and nearest queries with answers worked out separately.
 * The random scene keeps a plain geometric Shape beside every collider it creates, and the overlap
 * tests loop over these shapes to decide what each query should have found. The line scene puts
 * three circles at known places, so its expected hits can be computed by hand. The random
 * generators have fixed seeds, which makes a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;
using physics_test::PhysicsScene;

namespace {

// Independent geometry for the brute-force side.
struct Shape {
    GameObject* object;
    bool box;
    Vec2 center;
    float radius;  // circle
    // Half extents with the object's scale already applied, so the gap functions need no
    // transform.
    Vec2 half;     // box
    float angle;   // box, radians
    int layer;
};

// Turns the point by the negative angle about the box's centre, which makes the box axis-aligned.
// For a box at 90 degrees, a point one unit above the centre comes out as (1, 0).
Vec2 to_box_frame(const Shape& s, Vec2 p) {
    const Vec2 d = p - s.center;
    const float c = std::cos(-s.angle), n = std::sin(-s.angle);
    return {c * d.x - n * d.y, n * d.x + c * d.y};
}

// Signed gap between a circle (c, r) and a shape; < 0 overlaps.
float gap_to_circle(const Shape& s, Vec2 c, float r) {
    if (!s.box) return engine::distance(s.center, c) - s.radius - r;
    const Vec2 l = to_box_frame(s, c);
    // Clamping gives the point of the box nearest to the circle's centre. With half extents (1,
    // 1), a centre at (3, 0) and r = 1.5, that is (1, 0) and the gap is 2 - 1.5 = 0.5. A centre
    // inside the box is its own nearest point, so the gap is -r.
    const Vec2 q{std::clamp(l.x, -s.half.x, s.half.x), std::clamp(l.y, -s.half.y, s.half.y)};
    return engine::distance(q, l) - r;
}

class PhysicsQueryScene : public ::testing::Test {
protected:
    // Circles on layers 0-2 (dynamic bodies), boxes on layer 3 (static, no body of their own).
    PhysicsQueryScene() {
        std::mt19937 rng(20260101);
        auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        for (int i = 0; i < 300; ++i) {
            // Every fourth object is a box, so the 300 objects split into 75 boxes and 225
            // circles.
            const bool box = i % 4 == 3;
            GameObject& o = ps.scene.create_object("o" + std::to_string(i));
            o.transform().set_position({uni(-20, 20), uni(-20, 20), 0.0f});
            const Vec2 offset{uni(-0.5f, 0.5f), uni(-0.5f, 0.5f)};
            Shape s{&o, box, {}, 0.0f, {}, 0.0f, box ? 3 : i % 3};
            o.set_layer(s.layer);
            if (box) {
                const float deg = uni(-180, 180);
                const Vec2 scale{uni(0.5f, 2.0f), uni(0.5f, 2.0f)};
                o.transform().set_euler_angles({0.0f, 0.0f, deg});
                o.transform().set_local_scale({scale.x, scale.y, 1.0f});
                const Vec2 size{uni(0.2f, 3.0f), uni(0.2f, 3.0f)};
                auto& c = o.add_component<engine::BoxCollider2D>(size);
                c.set_offset(offset);
                s.half = {size.x * 0.5f * scale.x, size.y * 0.5f * scale.y};
                s.angle = engine::deg_to_rad(deg);
            } else {
                // One factor for both axes, so the circle stays a circle and its radius can simply
                // be multiplied by it.
                const float scale = uni(0.5f, 2.0f);
                o.transform().set_local_scale({scale, scale, 1.0f});
                o.add_component<engine::Rigidbody2D>(BodyType::dynamic);
                auto& c = o.add_component<engine::CircleCollider2D>(uni(0.1f, 1.0f));
                c.set_offset(offset);
                s.radius = c.radius() * scale;
            }
            // Computed after the rotation and scale are set, because the collider's offset is
            // subject to both.
            s.center = o.transform().transform_point({offset.x, offset.y, 0.0f}).xy();
            shapes.push_back(s);
        }
    }

    PhysicsScene ps;
    std::vector<Shape> shapes;
};

// Each object here carries one collider, so a set smaller than the list means a collider was
// reported twice.
std::set<GameObject*> objects(const std::vector<Collider2D*>& found) {
    std::set<GameObject*> out;
    for (Collider2D* c : found) out.insert(&c->game_object());
    return out;
}

TEST_F(PhysicsQueryScene, OverlapCircleMatchesBruteForce) {
    std::mt19937 rng(7);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<Collider2D*> found;
    int hits = 0;
    for (int q = 0; q < 60; ++q) {
        const Vec2 c{uni(-20, 20), uni(-20, 20)};
        const float r = uni(0.5f, 5.0f);
        // Every third query sees all layers. The others see one layer plus the boxes on 3: q = 5
        // gives layers 1 and 3, while q = 7 gives layer 3 alone.
        const engine::LayerMask mask =
            q % 3 == 0 ? engine::all_layers : engine::layer_bit(q % 4) | engine::layer_bit(3);
        // No step is run between building the scene and this call, so the query itself must
        // account for the poses and scales set by code. The vector is reused, and hits left over
        // from an earlier query would fail the checks below.
        ps.world.overlap_circle(c, r, mask, found);
        const auto got = objects(found);
        EXPECT_EQ(got.size(), found.size()) << "each collider once";
        for (const Shape& s : shapes) {
            const float gap = gap_to_circle(s, c, r);
            if (std::fabs(gap) < 0.02f) continue;  // Box2D polygons carry a 0.01 skin
            // A shape on a masked-out layer must be absent even when it overlaps, so geometry and
            // mask are both needed.
            const bool want = gap < 0.0f && (mask & engine::layer_bit(s.layer));
            EXPECT_EQ(got.count(s.object) == 1, want) << s.object->name() << " query " << q;
            hits += want;
        }
    }
    EXPECT_GT(hits, 50) << "the random scene should actually exercise hits";
}

TEST_F(PhysicsQueryScene, OverlapBoxMatchesBruteForceOnCircles) {
    std::mt19937 rng(11);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<Collider2D*> found;
    const engine::LayerMask circles = engine::layer_bit(0) | engine::layer_bit(1) | engine::layer_bit(2);
    for (int q = 0; q < 60; ++q) {
        // The roles are swapped here: the query box is the Shape and each scene circle is the
        // circle measured against it, so the same gap function serves. The object is null because
        // the box is not in the scene.
        Shape query{
            nullptr,          true, {uni(-20, 20), uni(-20, 20)}, 0.0f, {uni(0.5f, 4.0f), uni(0.5f, 4.0f)},
            uni(-3.0f, 3.0f), 0};
        // The world takes the full size and degrees, while Shape holds half extents and radians.
        ps.world.overlap_box(query.center, query.half * 2.0f, engine::rad_to_deg(query.angle), circles,
                             found);
        const auto got = objects(found);
        for (const Shape& s : shapes) {
            if (s.box) continue;
            const float gap = gap_to_circle(query, s.center, s.radius);
            if (std::fabs(gap) < 0.02f) continue;
            EXPECT_EQ(got.count(s.object) == 1, gap < 0.0f) << s.object->name() << " query " << q;
        }
    }
}

class PhysicsLineScene : public ::testing::Test {
protected:
    // Three circles of radius 0.5 on the x axis.
    PhysicsLineScene() {
        a.set_layer(1);
        b.set_layer(2);
        c.set_layer(1);
        c.set_tag("enemy");
    }
    // Must stay declared before a, b and c, whose initialisers create their bodies in it. The
    // constructor body runs after all four exist.
    PhysicsScene ps;
    GameObject& a = ps.body("a", {2.0f, 0.0f}, BodyType::dynamic, 0.5f, true);
    GameObject& b = ps.body("b", {4.0f, 0.0f}, BodyType::dynamic);
    GameObject& c = ps.body("c", {6.0f, 0.0f}, BodyType::dynamic);
};

TEST_F(PhysicsLineScene, RaycastReturnsTheFirstHitThatPassesTheFilter) {
    struct Case {
        const char* name;
        engine::LayerMask mask;
        bool triggers;
        float distance;
        const char* hit;  // nullptr: none
        float at;
    };
    const Case cases[] = {
        {"all", engine::all_layers, true, 10.0f, "a", 1.5f},
        {"no triggers", engine::all_layers, false, 10.0f, "b", 3.5f},
        {"mask skips a", engine::layer_bit(2), true, 10.0f, "b", 3.5f},
        {"layer 1 without triggers", engine::layer_bit(1), false, 10.0f, "c", 5.5f},
        {"too short", engine::layer_bit(2), true, 3.0f, nullptr, 0.0f},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // The ray runs along the x axis from the origin, so it meets a circle at its centre minus
        // 0.5: 1.5 for a, 3.5 for b and 5.5 for c. A length of 3 therefore ends before b.
        auto hit = ps.world.raycast({0.0f, 0.0f}, {1.0f, 0.0f}, t.distance, t.mask, t.triggers);
        ASSERT_EQ(hit.has_value(), t.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->game_object().name(), t.hit);
        EXPECT_NEAR(hit->point.x, t.at, 1e-4f);
        EXPECT_NEAR(hit->distance, t.at, 1e-4f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }
}

TEST_F(PhysicsLineScene, NearestHonoursRadiusMaskAndFilter) {
    auto name = [](Collider2D* c) { return c ? c->game_object().name() : std::string("none"); };
    auto enemies = [](const Collider2D& col) { return col.game_object().compare_tag("enemy"); };
    // From x = 4.6 the centre of b is 0.6 away and that of c 1.4, so b wins until the mask leaves
    // only layer 1. From the origin the tag filter must pass over the nearer a and b, and a radius
    // of 1 ends before a's edge at 1.5.
    EXPECT_EQ(name(ps.world.nearest({4.6f, 0.0f}, 5.0f, engine::all_layers)), "b");
    EXPECT_EQ(name(ps.world.nearest({4.6f, 0.0f}, 5.0f, engine::layer_bit(1))), "c");
    EXPECT_EQ(name(ps.world.nearest({0.0f, 0.0f}, 10.0f, engine::all_layers, enemies)), "c");
    EXPECT_EQ(name(ps.world.nearest({0.0f, 0.0f}, 1.0f, engine::all_layers)), "none");
}

}  // namespace
