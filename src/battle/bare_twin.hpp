#pragma once
// A bare Box2D world that keeps a twin of every body and fixture of a battle's physics world:
// made and removed as the battle's are (bullets, kills, pick-ups, summons, rebuilt colliders),
// moved, switched and refiltered as code does it, in the same order, and brought to the battle's
// velocities just before each of its steps. Its own step is then the same Box2D work on the same
// world without the engine around it: the crowd benchmark's yardstick. The twin steps after the
// battle's frame; what the frame does after its physics step waits in a queue until then, so the
// twin meets every change on the same side of the step as the battle did.

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/physics_observer.hpp"

namespace engine {
class PhysicsWorld;
}

namespace chipstorm {

class BareTwin : public engine::PhysicsObserver {
public:
    // Copies what the world holds already; the caller registers the twin as its observer.
    // plain_shots: bodies that run by query in the battle (off in its Box2D) fly here as plain
    // sensor bodies; without it the twin is the battle's Box2D exactly.
    explicit BareTwin(engine::PhysicsWorld& m_source, bool m_plain_shots = false);
    BareTwin(const BareTwin&) = delete;
    BareTwin& operator=(const BareTwin&) = delete;

    void body_added(b2Body& m_body) override;
    void body_removing(b2Body& m_body) override;
    void fixture_added(b2Fixture& m_fixture) override;
    void fixture_removing(b2Fixture& m_fixture) override;
    void body_changed(b2Body& m_body, bool m_teleported) override;
    void before_step(float m_dt) override;
    void after_step() override;

    // The step the battle took last, on the twin (nothing when it has none pending), then the
    // changes the battle made after it.
    void step();
    // Steps the twin has taken (one per battle step).
    [[nodiscard]] int steps() const { return steps_; }
    // Wall-clock seconds of the twin's last b2World::Step alone.
    [[nodiscard]] double last_step_seconds() const { return last_step_seconds_; }
    // Wall-clock seconds the twin has spent in its hooks, inside the battle's frames (the
    // benchmark takes them out of the frame).
    [[nodiscard]] double hook_seconds() const { return hook_seconds_; }

    [[nodiscard]] int body_count() const { return world_.GetBodyCount(); }
    [[nodiscard]] int fixture_count() const { return static_cast<int>(fixtures_.size()); }
    // Box2D contacts, less those of the twins of shots that run by query in the battle (they
    // hold none there; here they fly as plain sensor bodies).
    [[nodiscard]] int contact_count() const;
    // From now on each twin step is checked against where the battle's step left the bodies.
    void watch_drift() { watch_drift_ = true; }
    // Largest distance, over the last step, between where an enabled body landed in the battle's
    // step and where its twin landed (the same step from the same state: 0 while it keeps up).
    [[nodiscard]] float largest_drift() const { return drift_; }
    // Bodies and fixtures of the source world that have no twin (0 while it keeps up).
    [[nodiscard]] int untwinned() const;

private:
    class HookClock;

    // A body's state as the battle left it at one moment.
    struct BodyState {
        b2BodyType type = b2_staticBody;
        b2Vec2 position{0, 0};
        float angle = 0;
        b2Vec2 velocity{0, 0};
        float angular_velocity = 0;
        float linear_damping = 0;
        float angular_damping = 0;
        float gravity_scale = 1;
        bool fixed_rotation = false;
        bool bullet = false;
        bool awake = true;
        bool enabled = true;
        bool by_query = false;
        b2MassData mass{};
        // plain: a live body that runs by query counts as switched on.
        static BodyState of(const b2Body& m_body, bool plain);
    };
    struct FixtureState {
        int id;
        b2Filter filter;
    };
    struct Op {
        enum Kind { add_body, remove_body, add_fixture, remove_fixture, change, teleport };
        Op(Kind m_kind, int m_id, int m_body_id) : kind(m_kind), id(m_id), body_id(m_body_id) {}
        Kind kind;
        int id;       // the body's, or the fixture's for add / remove fixture
        int body_id;  // the body's
        BodyState state;
        std::vector<FixtureState> filters;     // change: the body's fixtures
        std::shared_ptr<const b2Shape> shape;  // add fixture: a copy of its shape, and its settings
        b2FixtureDef def;
    };

    void push(Op m_op);
    void apply(const Op& m_op);
    [[nodiscard]] Op change_op(b2Body& m_body, bool m_teleported);
    [[nodiscard]] b2Filter twin_filter(const b2Filter& m_src) const;
    void take(b2Body& m_twin, const BodyState& m_state);

    engine::PhysicsWorld& source_;
    b2World world_{b2Vec2(0, 0)};
    int next_id_ = 0;
    // Ids given as the battle makes things (they outlive the battle's pointers in the queue).
    std::unordered_map<const b2Body*, int> body_ids_;
    std::unordered_map<const b2Fixture*, int> fixture_ids_;
    std::unordered_map<int, b2Body*> bodies_;  // by id: the twin
    std::unordered_map<int, b2Fixture*> fixtures_;
    std::vector<Op> queue_;
    bool plain_shots_ = false;
    std::unordered_set<const b2Body*> shots_by_query_;  // twins of bodies that run by query
    bool pending_ = false;                              // the battle has stepped, the twin not yet
    float dt_ = 0;
    double last_step_seconds_ = 0;
    double hook_seconds_ = 0;
    int hook_depth_ = 0;
    int steps_ = 0;
    bool watch_drift_ = false;
    std::vector<std::pair<int, b2Vec2>> landed_;  // by body id: the pose after the battle's step
    float drift_ = 0;
};

}  // namespace chipstorm
