#pragma once
// The scene's 2D physics: owns the Box2D world, steps it once per fixed step
// and keeps bodies and transforms in agreement.
//
// One fixed step (the fixed_step hook, after every fixed_update):
//   1. bodies whose object was moved by code since the last step are teleported;
//      colliders whose shape frame changed (scale, flip, child pose) are rebuilt
//   2. pending move_position / move_rotation turn into one-step velocities
//   3. b2World::Step with velocity_iterations / position_iterations
//   4. the objects of the dynamic and kinematic bodies the step moved follow them (x, y, z angle)
//   5. trigger enter / exit are delivered, never from inside Box2D
//
// Collision is discrete (no time of impact): a solid shape that moves more than its radius
// plus half a wall's thickness in one step can pass through that wall.
//
// Layers: an object's layer (0..31) is its collider's category bit; the symmetric
// matrix below decides which layers meet (solid contacts and triggers alike).
//
// Queries read the poses of the last step (call sync_transforms() first to see
// objects moved by code since) and fill a caller-owned vector, so a hot loop
// that reuses its vector allocates nothing.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/scene_system.hpp"
#include "platform/physics/body_sync.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_observer.hpp"
#include "platform/physics/physics_types.hpp"

class b2ContactFilter;
class b2Fixture;
class b2World;

namespace engine {

class Scene;
class Rigidbody2D;
class ShotGrid;
class TriggerTracker;

// How the triggers of bodies that run by query find what they overlap: a tree query each, or
// one shared grid of the tree's proxies per step. Both find the same pairs in the same order;
// automatic takes the grid once the shots are many.
enum class ShotLookup { automatic, per_shot, shared_grid };

struct RaycastHit {
    Collider2D* collider = nullptr;  // valid until the scene changes
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
};

class PhysicsWorld : public SceneSystem {
public:
    // Fixed, so that a step costs the same every time and results repeat exactly.
    static constexpr int velocity_iterations = 8;
    static constexpr int position_iterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The scene's world, added on first use.
    static PhysicsWorld& of(Scene& scene);

    [[nodiscard]] Vec2 gravity() const;
    void set_gravity(Vec2 g);

    void set_layer_collision(int a, int b, bool collide);
    [[nodiscard]] bool layers_collide(int a, int b) const;
    [[nodiscard]] LayerMask collision_mask(int layer) const { return masks_[layer & 31]; }

    void fixed_step(float dt) override;
    // Teleports bodies and static colliders to where code put their objects.
    void sync_transforms();

    // Colliders touching the circle / rotated box (exact shape test), in no
    // particular but repeatable order. out is cleared first; returns its size.
    std::size_t overlap_circle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out,
                               bool include_triggers = true);
    std::size_t overlap_box(Vec2 center, Vec2 size, float angle_deg, LayerMask mask,
                            std::vector<Collider2D*>& out, bool include_triggers = true);
    // Closest collider (by shape centre) within radius that passes filter(const Collider2D&).
    template <class Filter>
    Collider2D* nearest(Vec2 center, float radius, LayerMask mask, Filter&& filter) {
        overlap_circle(center, radius, mask, scratch_);
        Collider2D* best = nullptr;
        float best_d2 = 0.0f;
        for (Collider2D* c : scratch_) {
            if (!filter(static_cast<const Collider2D&>(*c))) continue;
            float d2 = (c->world_center() - center).sqr_length();
            if (!best || d2 < best_d2) best = c, best_d2 = d2;
        }
        return best;
    }
    Collider2D* nearest(Vec2 center, float radius, LayerMask mask) {
        return nearest(center, radius, mask, [](const Collider2D&) { return true; });
    }
    // First collider along the ray; a ray starting inside a shape does not hit it.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                      bool include_triggers = true);

    [[nodiscard]] std::size_t body_count() const { return sync_.size(); }
    // Wall-clock seconds the last fixed step spent inside Box2D (b2World::Step and the tree
    // queries of the bodies that run by query), for profiling.
    [[nodiscard]] double last_box2d_seconds() const { return last_box2d_seconds_; }
    [[nodiscard]] b2World& b2_world() { return *world_; }
    [[nodiscard]] ShotLookup shot_lookup() const { return shot_lookup_; }
    void set_shot_lookup(ShotLookup lookup) { shot_lookup_ = lookup; }
    // Held weakly: an observer that is gone is dropped at the next notice.
    void add_observer(std::weak_ptr<PhysicsObserver> observer) { observers_.push_back(std::move(observer)); }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    // The body's entry, new and blank the first time.
    BodySync& add_body(Rigidbody2D& rb);
    void remove_body(Rigidbody2D& rb);
    void add_loose(Collider2D& c);
    void remove_loose(Collider2D& c);
    void add_mover(Rigidbody2D& rb);
    void add_queried(Rigidbody2D& rb);
    void remove_queried(Rigidbody2D& rb);
    // Bodies that run by query (Rigidbody2D::set_query_only): their triggers' pairs as of the
    // start of the step, then their moves through it.
    void sense_queried();
    void move_queried(float dt);
    [[nodiscard]] bool grid_pays() const;
    template <class T>
    static void dense_add(std::vector<T*>& list, T& item, std::size_t T::*slot);
    template <class T>
    static void dense_remove(std::vector<T*>& list, T& item, std::size_t T::*slot);
    [[nodiscard]] TriggerTracker& triggers() { return *triggers_; }
    // Bodies follow their objects where code moved them; before a step the pending moves start.
    void pull(float dt, bool start_moves);
    // After the step: the moves end and the objects of the bodies Box2D moved follow them.
    void write_back();
    void tell_changed(b2Body& body, bool teleported = false) {
        notify([&body, teleported](PhysicsObserver& o) { o.body_changed(body, teleported); });
    }
    template <class F>
    void notify(F&& tell) {
        if (observers_.empty()) return;
        std::erase_if(observers_, [](const std::weak_ptr<PhysicsObserver>& o) { return o.expired(); });
        for (const auto& o : observers_)
            if (auto live = o.lock()) tell(*live);
    }

    std::array<LayerMask, 32> masks_;
    // Declared before the world so that they outlive it.
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<b2ContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    // Dense lists so a step never walks the scene tree. Non-owning: every entry
    // removes itself (remove_body / remove_loose) before it goes away.
    std::vector<BodySync> sync_;  // indexed by Rigidbody2D::slot_
    double last_box2d_seconds_ = 0.0;
    std::vector<Collider2D*> loose_;  // static colliders and colliders on a body's descendants
    std::vector<Rigidbody2D*> movers_;
    std::vector<Rigidbody2D*> queried_;
    std::vector<Collider2D*> touching_;
    std::unique_ptr<ShotGrid> shot_grid_;
    ShotLookup shot_lookup_ = ShotLookup::automatic;
    std::vector<Collider2D*> scratch_;
    std::vector<std::weak_ptr<PhysicsObserver>> observers_;
};

}  // namespace engine
