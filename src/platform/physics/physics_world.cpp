#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <chrono>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/shot_grid.hpp"
#include "platform/physics/trigger_tracker.hpp"

namespace engine {

namespace {

constexpr std::size_t no_slot = static_cast<std::size_t>(-1);

// Box2D's own filter has 16 category bits; the layer matrix needs 32. Each fixture's category
// holds its collider's layer index (see Collider2D), so this runs on fixture data alone.
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const std::array<LayerMask, 32>& masks) : masks_(masks) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const int la = a->GetFilterData().categoryBits;
        const int lb = b->GetFilterData().categoryBits;
        return (masks_[la] & layer_bit(lb)) != 0;
    }

private:
    const std::array<LayerMask, 32>& masks_;
};

}  // namespace

// Dense lists: each item knows its slot, so removal swaps the last item into it.
template <class T>
void PhysicsWorld::dense_add(std::vector<T*>& list, T& item, std::size_t T::*slot) {
    if (item.*slot != no_slot) return;
    item.*slot = list.size();
    list.push_back(&item);
}

template <class T>
void PhysicsWorld::dense_remove(std::vector<T*>& list, T& item, std::size_t T::*slot) {
    const std::size_t i = item.*slot;
    if (i == no_slot) return;
    list[i] = list.back();
    list[i]->*slot = i;
    list.pop_back();
    item.*slot = no_slot;
}

PhysicsWorld::PhysicsWorld()
    : triggers_(std::make_unique<TriggerTracker>()),
      filter_(std::make_unique<LayerFilter>(masks_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    masks_.fill(all_layers);
    world_->SetContactListener(triggers_.get());
    world_->SetContactFilter(filter_.get());
    // Discrete steps only: the time-of-impact pass walks every contact each step although
    // nothing moves far enough in one step to pass through a wall (see the header).
    world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (auto* w = scene.system<PhysicsWorld>()) return *w;
    return scene.add_system<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::set_gravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
}

void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
    a &= 31;
    b &= 31;
    if (layers_collide(a, b) == collide) return;
    if (collide) {
        masks_[a] |= layer_bit(b);
        masks_[b] |= layer_bit(a);
    } else {
        masks_[a] &= ~layer_bit(b);
        masks_[b] &= ~layer_bit(a);
    }
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    return (masks_[a & 31] & layer_bit(b)) != 0;
}

// The bodies' objects and Box2D bodies lie all over the heap: the walks below ask for the ones
// some places ahead while the current one runs.
namespace {

constexpr std::size_t fetch_ahead = 8;

// Only the lines of a Box2D body that the walk will read: the pose (its first 64 bytes) for every
// moving body, the velocities for a pending move, the damping for a damped one. A body is not
// aligned to a line, so each range is asked for by both ends.
void fetch_range(const b2Body* body, std::size_t from, std::size_t to) {
    const auto* at = reinterpret_cast<const char*>(body);
    __builtin_prefetch(at + from);
    __builtin_prefetch(at + to);
}

void fetch_body(const BodySync& s) {
    fetch_range(s.body, 0, 63);
    if (!s.moves()) return;
    fetch_range(s.body, 64, 79);
    if ((s.move_pos && s.linear_damped) || (s.move_rot && s.angular_damped)) fetch_range(s.body, 160, 167);
}

}  // namespace

void PhysicsWorld::pull(float dt, bool start_moves) {
    const std::size_t n = sync_.size();
    std::size_t far = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + fetch_ahead < n) {
            const BodySync& ahead = sync_[i + fetch_ahead];
            __builtin_prefetch(ahead.transform);
            if (start_moves && ahead.moves()) fetch_body(ahead);
        }
        BodySync& s = sync_[i];
        if (!s.live) {
            if (start_moves) s.move_pos = s.move_rot = false;
            continue;
        }
        // The pose is as this body last saw or wrote it while neither moved: nothing could differ.
        const Transform& t = *s.transform;
        if (t.version() != s.seen_version || t.game_object().layer() != s.seen_layer) s.rb->pull_transform(s);
        if (!start_moves || !s.moves()) continue;
        if (dt <= 0.0f) {
            s.move_pos = s.move_rot = false;
        } else if (!s.move_within_step(dt)) {
            s.move_far = true;
            ++far;
        }
    }
    for (Collider2D* c : loose_) {
        if (c->own_body_) c->check_own_body();
        c->check_frame();
    }
    if (far == 0) return;
    for (Rigidbody2D* rb : movers_)
        if (rb->sync().move_far) rb->begin_move(dt);
}

void PhysicsWorld::sync_transforms() {
    pull(0.0f, false);
}

void PhysicsWorld::fixed_step(float dt) {
    pull(dt, true);
    notify([dt](PhysicsObserver& o) { o.before_step(dt); });
    const auto t0 = std::chrono::steady_clock::now();
    // Box2D finds trigger overlaps where the step starts, before it moves anything; so do the queries.
    sense_queried();
    world_->Step(dt, velocity_iterations, position_iterations);
    move_queried(dt);
    last_box2d_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    notify([](PhysicsObserver& o) { o.after_step(); });
    write_back();
    movers_.clear();
    triggers_->dispatch();
}

void PhysicsWorld::write_back() {
    const std::size_t n = sync_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + fetch_ahead < n) {
            const BodySync& ahead = sync_[i + fetch_ahead];
            if (ahead.moves() || (ahead.moving && ahead.live)) {
                fetch_body(ahead);
                __builtin_prefetch(ahead.transform);
            }
        }
        BodySync& s = sync_[i];
        if (s.moves()) s.end_move();
        if (!s.moving || !s.live) continue;
        const b2Vec2 p = s.body->GetPosition();
        const float angle = s.body->GetAngle();
        // Bodies the step left where they were (asleep, blocked, not pushed) keep their objects.
        if (p.x != s.pre_x || p.y != s.pre_y || angle != s.pre_angle) s.write_back(p.x, p.y, angle);
    }
}

BodySync& PhysicsWorld::add_body(Rigidbody2D& rb) {
    if (rb.slot_ == no_slot) {
        rb.slot_ = sync_.size();
        sync_.emplace_back();
    }
    return sync_[rb.slot_];
}

void PhysicsWorld::remove_body(Rigidbody2D& rb) {
    bool in_movers = false;
    if (const std::size_t i = rb.slot_; i != no_slot) {
        in_movers = sync_[i].moves();
        sync_[i] = sync_.back();
        sync_[i].rb->slot_ = i;
        sync_.pop_back();
        rb.slot_ = no_slot;
    }
    if (in_movers) std::erase(movers_, &rb);
}

void PhysicsWorld::add_loose(Collider2D& c) {
    dense_add(loose_, c, &Collider2D::loose_slot_);
}

void PhysicsWorld::remove_loose(Collider2D& c) {
    dense_remove(loose_, c, &Collider2D::loose_slot_);
}

void PhysicsWorld::add_queried(Rigidbody2D& rb) {
    dense_add(queried_, rb, &Rigidbody2D::query_slot_);
}

void PhysicsWorld::remove_queried(Rigidbody2D& rb) {
    dense_remove(queried_, rb, &Rigidbody2D::query_slot_);
}

void PhysicsWorld::add_mover(Rigidbody2D& rb) {
    if (!rb.sync().moves()) movers_.push_back(&rb);
}

}  // namespace engine
