// Bodies that run by query (Rigidbody2D::set_query_only): no proxy in Box2D's broad phase,
// no island, no contacts. Each step their triggers ask the tree what they overlap, with
// the same layer filter and exact shape test that Box2D's sensor contacts use; many shots share
// one walk of the tree instead (ShotGrid), which finds the same in the same order.

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/fixture_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/shot_grid.hpp"
#include "platform/physics/trigger_tracker.hpp"

namespace engine {

namespace {

class TouchQuery : public b2QueryCallback {
public:
    TouchQuery(b2Fixture& self, const std::array<LayerMask, 32>& masks, std::vector<Collider2D*>& out)
        : self_(self),
          xf_(self.GetBody()->GetTransform()),
          mask_(masks[self.GetFilterData().categoryBits]),
          out_(out) {}

    bool ReportFixture(b2Fixture* f) override {
        b2Body* other = f->GetBody();
        if (other == self_.GetBody() || (mask_ & layer_bit(f->GetFilterData().categoryBits)) == 0)
            return true;
        // Box2D pairs nothing without a dynamic body on one side.
        if (self_.GetBody()->GetType() != b2_dynamicBody && other->GetType() != b2_dynamicBody) return true;
        if (!apart(*f->GetShape(), other->GetTransform()) &&
            b2TestOverlap(self_.GetShape(), 0, f->GetShape(), 0, xf_, other->GetTransform()))
            out_.push_back(&collider_of(*f));
        return true;
    }

private:
    // Two circles farther apart than any rounding of the exact test could bridge: it can only
    // say no, so it is skipped. The centres are worked out as that test works them out.
    bool apart(const b2Shape& shape, const b2Transform& xf) const {
        if (self_.GetType() != b2Shape::e_circle || shape.GetType() != b2Shape::e_circle) return false;
        const auto& a = static_cast<const b2CircleShape&>(*self_.GetShape());
        const auto& b = static_cast<const b2CircleShape&>(shape);
        const b2Vec2 d = b2Mul(xf, b.m_p) - b2Mul(xf_, a.m_p);
        const float reach = a.m_radius + b.m_radius;
        const float slack = 1e-3f + 1e-5f * reach;
        return d.LengthSquared() > (reach + slack) * (reach + slack);
    }

    b2Fixture& self_;
    const b2Transform& xf_;
    LayerMask mask_;
    std::vector<Collider2D*>& out_;
};

// From this many shots a step, one walk of the tree and a grid cost less than a query each.
constexpr std::size_t grid_shots = 64;

}  // namespace

bool PhysicsWorld::grid_pays() const {
    if (shot_lookup_ != ShotLookup::automatic) return shot_lookup_ == ShotLookup::shared_grid;
    return queried_.size() >= grid_shots;
}

void PhysicsWorld::sense_queried() {
    if (queried_.empty()) return;
    if (!shot_grid_) shot_grid_ = std::make_unique<ShotGrid>();
    ShotGrid& shots = *shot_grid_;
    shots.clear();
    for (Rigidbody2D* rb : queried_) {
        if (!rb->live_) continue;
        for (Collider2D* c : rb->colliders_) {
            b2Fixture* f = c->fixture();
            if (!f) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, rb->body_->GetTransform(), 0);
            shots.add(box, c);
        }
    }
    const bool grid = grid_pays();
    if (grid) shots.find(world_->GetContactManager().m_broadPhase);
    // Handlers run only at dispatch, so nothing here adds or removes bodies or moves the tree.
    // A shot's collider, its list of pairs and the pair records are three lookups apart in
    // memory: ask for each a few shots before it is read.
    constexpr std::size_t ahead = 4;
    const std::size_t n = shots.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 3 * ahead < n) __builtin_prefetch(shots.shot(i + 3 * ahead));
        if (i + 2 * ahead < n) __builtin_prefetch(shots.shot(i + 2 * ahead)->pairs_.data());
        if (i + ahead < n) triggers_->prefetch(*shots.shot(i + ahead));
        Collider2D& c = *shots.shot(i);
        touching_.clear();
        TouchQuery query(*c.fixture(), masks_, touching_);
        if (grid) {
            for (b2Fixture* other : shots.overlapping(i)) query.ReportFixture(other);
        } else {
            world_->QueryAABB(&query, shots.box(i));
        }
        triggers_->sense(c, touching_);
    }
}

void PhysicsWorld::move_queried(float dt) {
    for (Rigidbody2D* rb : queried_)
        if (rb->live_) rb->integrate(dt);
}

}  // namespace engine
