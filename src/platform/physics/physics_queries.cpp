// Spatial queries of PhysicsWorld: broad phase through Box2D's tree, then an
// exact shape test, so game code never scans every monster.

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/fixture_collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

namespace {

bool passes(b2Fixture& f, LayerMask mask, bool include_triggers) {
    if (!include_triggers && f.IsSensor()) return false;
    // The live layer, so an object moved to another layer since the last step is found there.
    return (mask & layer_bit(collider_of(f).game_object().layer())) != 0;
}

// Gets the fixtures whose tree boxes overlap the query's box and keeps those that pass the exact
// test. It holds references, so the shape, transform and output list must outlive the query.
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, const b2Transform& xf, LayerMask mask, bool triggers,
                 std::vector<Collider2D*>& out)
        : shape_(shape), xf_(xf), mask_(mask), triggers_(triggers), out_(out) {}

    bool ReportFixture(b2Fixture* f) override {
        // Returning true tells Box2D to carry on; false would end the search at the first fixture
        // that is filtered out.
        if (!passes(*f, mask_, triggers_)) return true;
        const b2Shape& other = *f->GetShape();
        const b2Transform& oxf = f->GetBody()->GetTransform();
        bool hit;
        if (shape_.GetType() == b2Shape::e_circle && other.GetType() == b2Shape::e_circle) {
            // The crowd is circles: skip GJK for them.
            const auto& a = static_cast<const b2CircleShape&>(shape_);
            const auto& b = static_cast<const b2CircleShape&>(other);
            const float r = a.m_radius + b.m_radius;
            // Squared distances avoid a root. Radii 0.5 and 1 give 1.5, so the centres must be
            // less than 2.25 apart squared; circles that just touch do not count.
            hit = b2DistanceSquared(b2Mul(xf_, a.m_p), b2Mul(oxf, b.m_p)) < r * r;
        } else {
            hit = b2TestOverlap(&shape_, 0, &other, 0, xf_, oxf);
        }
        if (hit) out_.push_back(&collider_of(*f));
        return true;
    }

private:
    const b2Shape& shape_;
    const b2Transform& xf_;
    LayerMask mask_;
    bool triggers_;
    std::vector<Collider2D*>& out_;
};

// Box2D reports fixtures in tree order, not by distance. Each accepted hit overwrites the last and
// shortens the ray, so what remains at the end is the nearest.
class FirstHit : public b2RayCastCallback {
public:
    FirstHit(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // A negative fraction makes Box2D ignore this fixture and leave the ray's length alone, so
        // filtered shapes do not block what lies behind them.
        if (!passes(*f, mask_, triggers_)) return -1.0f;
        hit = &collider_of(*f);
        this->point = point;
        this->normal = normal;
        this->fraction = fraction;
        return fraction;  // clip the ray: only closer hits follow
    }

    Collider2D* hit = nullptr;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction = 1.0f;

private:
    LayerMask mask_;
    bool triggers_;
};

// Replaces the contents of out instead of adding to them, so callers can reuse one vector. The
// results come in the order of the tree walk, not sorted by distance.
std::size_t run_overlap(b2World& world, const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                        bool triggers, std::vector<Collider2D*>& out) {
    out.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    OverlapQuery q(shape, xf, mask, triggers, out);
    world.QueryAABB(&q, box);
    return out.size();
}

}  // namespace

std::size_t PhysicsWorld::overlap_circle(Vec2 center, float radius, LayerMask mask,
                                         std::vector<Collider2D*>& out, bool include_triggers) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    // The circle's own centre stays at zero, so the transform alone places it.
    xf.Set({center.x, center.y}, 0.0f);
    return run_overlap(*world_, circle, xf, mask, include_triggers, out);
}

std::size_t PhysicsWorld::overlap_box(Vec2 center, Vec2 size, float angle_deg, LayerMask mask,
                                      std::vector<Collider2D*>& out, bool include_triggers) {
    b2PolygonShape box;
    // SetAsBox takes half extents: size (4, 2) becomes 2 and 1. A negative size counts as its
    // absolute value, and a zero one is kept as a sliver.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    b2Transform xf;
    xf.Set({center.x, center.y}, deg_to_rad(angle_deg));
    return run_overlap(*world_, box, xf, mask, include_triggers, out);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                bool include_triggers) {
    const Vec2 dir = direction.normalized();
    // A ray without length has no direction to follow, and Box2D asserts on one, so it counts as a
    // miss.
    if (distance <= 0.0f || dir.sqr_length() == 0.0f) return std::nullopt;
    const Vec2 end = origin + dir * distance;
    FirstHit cb(mask, include_triggers);
    world_->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    if (!cb.hit) return std::nullopt;
    // The fraction runs along the whole ray, and dir has unit length, so the product is the
    // distance to the hit: 0.25 of a ray of 10 is 2.5. Box2D reports no hit on a shape that
    // contains the origin.
    return RaycastHit{cb.hit, {cb.point.x, cb.point.y}, {cb.normal.x, cb.normal.y}, cb.fraction * distance};
}

}  // namespace engine
