/*
 * Mirrors a source Box2D world by turning observer hooks into Ops that carry copied state, then
 * applying them to a second world. push() applies an Op at once, or queues it while pending_ says
 * the source has stepped and the twin has not; step() steps the twin and drains the queue in
 * order. Integer ids join the two sides: body_ids_ and fixture_ids_ lead from source pointers to
 * ids, bodies_ and fixtures_ from ids to twin objects. step() has to follow after_step() for the
 * queue to drain; before_step() catches up if that has not happened yet.
 */
#include "battle/bare_twin.hpp"

#include <algorithm>
#include <chrono>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace chipstorm {

namespace {

// Box2D lists the newest body (and fixture) first; twins are made oldest first, as the source's were.
template <class T>
std::vector<T*> oldest_first(T* m_newest) {
    std::vector<T*> all;
    for (T* t = m_newest; t; t = t->GetNext()) all.push_back(t);
    std::reverse(all.begin(), all.end());
    return all;
}

// Compares floats exactly on purpose: the twin's values are copied from the source, and a
// tolerance would let small differences stay.
bool same_mass(const b2MassData& m_a, const b2MassData& m_b) {
    return m_a.mass == m_b.mass && m_a.I == m_b.I && m_a.center == m_b.center;
}

// A shot that runs by query is switched off in the battle's Box2D; the plain world flies it as
// a sensor body whenever the battle's is live.
bool runs_by_query(const b2Body& m_body) {
    // The cast drops const only to reach GetUserData(); nothing is written. A body with null user
    // data has no Rigidbody2D and counts as not run by query.
    const auto* rb =
        reinterpret_cast<const engine::Rigidbody2D*>(const_cast<b2Body&>(m_body).GetUserData().pointer);
    return rb && rb->runs_by_query();
}

// An enabled body is live in either mode. A disabled one is live only with m_plain_shots, and only
// if its Rigidbody2D runs by query, is simulated and is active, so a shot the game itself switched
// off stays off in the twin.
bool live(const b2Body& m_body, bool m_plain_shots) {
    if (m_body.IsEnabled() || !m_plain_shots) return m_body.IsEnabled();
    const auto* rb =
        reinterpret_cast<const engine::Rigidbody2D*>(const_cast<b2Body&>(m_body).GetUserData().pointer);
    return rb && rb->runs_by_query() && rb->simulated() && rb->is_active_and_enabled();
}

bool same_filter(const b2Filter& m_a, const b2Filter& m_b) {
    return m_a.categoryBits == m_b.categoryBits && m_a.maskBits == m_b.maskBits &&
           m_a.groupIndex == m_b.groupIndex;
}

}  // namespace

// Everything the twin does inside the battle's frame is the benchmark's, not the game's: each
// hook adds its own time (the outermost one, as hooks call each other) for the bench to take out.
class BareTwin::HookClock {
public:
    // The post-increment makes only the first clock see depth 0. When body_removing() calls
    // fixture_removing(), the depth goes 0, 1, 2 and the inner clock adds nothing, so the nested
    // time is not counted twice. The destructor also covers the hooks' early returns.
    explicit HookClock(BareTwin& m_twin) : twin_(m_twin), outer_(twin_.hook_depth_++ == 0) {
        if (outer_) t0_ = std::chrono::steady_clock::now();
    }
    ~HookClock() {
        --twin_.hook_depth_;
        if (outer_)
            twin_.hook_seconds_ +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count();
    }
    HookClock(const HookClock&) = delete;
    HookClock& operator=(const HookClock&) = delete;

private:
    BareTwin& twin_;
    bool outer_;
    std::chrono::steady_clock::time_point t0_;
};

// Copies by value, so a queued Op keeps this moment's state even if the source body moves on or is
// destroyed before the twin steps.
BareTwin::BodyState BareTwin::BodyState::of(const b2Body& m_body, bool plain) {
    BodyState s;
    s.type = m_body.GetType();
    s.position = m_body.GetPosition();
    s.angle = m_body.GetAngle();
    s.velocity = m_body.GetLinearVelocity();
    s.angular_velocity = m_body.GetAngularVelocity();
    s.linear_damping = m_body.GetLinearDamping();
    s.angular_damping = m_body.GetAngularDamping();
    s.gravity_scale = m_body.GetGravityScale();
    s.fixed_rotation = m_body.IsFixedRotation();
    s.bullet = m_body.IsBullet();
    s.awake = m_body.IsAwake();
    s.enabled = live(m_body, plain);
    // Stays false without plain, which keeps shots_by_query_ empty and lets contact_count() count
    // every contact.
    s.by_query = plain && runs_by_query(m_body);
    m_body.GetMassData(&s.mass);
    return s;
}

BareTwin::BareTwin(engine::PhysicsWorld& m_source, bool m_plain_shots)
    : source_(m_source), plain_shots_(m_plain_shots) {
    for (b2Body* body : oldest_first(source_.b2_world().GetBodyList())) {
        // The body goes first because fixture_added() looks up its id. The closing body_changed()
        // brings over what a body definition cannot carry, such as mass, even for a body without
        // fixtures. Nothing is pending yet, so each Op is applied at once.
        body_added(*body);
        for (b2Fixture* f : oldest_first(body->GetFixtureList())) fixture_added(*f);
        body_changed(*body, false);
    }
}

// The engine's layer matrix as Box2D's own category and mask bits: the engine keeps a fixture's
// layer index in its category, and the battle's layers are below 16, so each maps to the bit of
// its number.
b2Filter BareTwin::twin_filter(const b2Filter& m_src) const {
    const int layer = m_src.categoryBits;
    b2Filter f;
    // Layer 3 becomes category 8; if it collides with layers 0 and 5 its mask is 1 + 32 = 33.
    // Unless two fixtures share a nonzero group, Box2D lets them touch only when each mask holds
    // the other's category.
    f.categoryBits = static_cast<uint16>(1u << (layer & 15));
    f.maskBits = 0;
    for (int other = 0; other < 16; ++other)
        if (source_.layers_collide(layer, other)) f.maskBits |= static_cast<uint16>(1u << other);
    f.groupIndex = m_src.groupIndex;
    return f;
}

void BareTwin::push(Op m_op) {
    // Queue order matters: apply() looks bodies and fixtures up with at(), which throws on an
    // unknown id, so an object's add must come before its other Ops.
    if (pending_)
        queue_.push_back(std::move(m_op));
    else
        apply(m_op);
}

void BareTwin::body_added(b2Body& m_body) {
    const HookClock clock(*this);
    // The id is given now, even if the Op waits, so later hooks in the same frame can refer to the
    // body. Bodies and fixtures draw on one counter and ids are not reused, whereas Box2D may give
    // a new body a freed one's address.
    const int id = next_id_++;
    body_ids_[&m_body] = id;
    Op op(Op::add_body, id, id);
    op.state = BodyState::of(m_body, plain_shots_);
    push(std::move(op));
}

void BareTwin::body_removing(b2Body& m_body) {
    const HookClock clock(*this);
    const auto it = body_ids_.find(&m_body);
    if (it == body_ids_.end()) return;
    // Fixtures are removed first so their entries leave fixtures_ while the twin body still
    // exists; destroying the body first would leave dangling pointers there. The source's own list
    // is not altered by this walk.
    for (b2Fixture* f = m_body.GetFixtureList(); f; f = f->GetNext()) fixture_removing(*f);
    push(Op(Op::remove_body, it->second, it->second));
    body_ids_.erase(it);
}

void BareTwin::fixture_added(b2Fixture& m_fixture) {
    const HookClock clock(*this);
    const auto body = body_ids_.find(m_fixture.GetBody());
    if (body == body_ids_.end()) return;
    Op op(Op::add_fixture, next_id_++, body->second);
    // The shape is copied because the source's belongs to its fixture and may be gone when a
    // queued Op is applied. Another kind of shape gets no entry in fixture_ids_, so later hooks
    // pass over it and untwinned() counts it.
    const b2Shape* shape = m_fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle)
        op.shape = std::make_shared<b2CircleShape>(*static_cast<const b2CircleShape*>(shape));
    else if (shape->GetType() == b2Shape::e_polygon)
        op.shape = std::make_shared<b2PolygonShape>(*static_cast<const b2PolygonShape*>(shape));
    else
        return;  // the engine makes circles and boxes only
    fixture_ids_[&m_fixture] = op.id;
    op.def.density = m_fixture.GetDensity();
    op.def.friction = m_fixture.GetFriction();
    op.def.restitution = m_fixture.GetRestitution();
    op.def.restitutionThreshold = m_fixture.GetRestitutionThreshold();
    op.def.isSensor = m_fixture.IsSensor();
    op.def.filter = twin_filter(m_fixture.GetFilterData());
    // The source body took the fixture's kind and mass right after it was made.
    op.state = BodyState::of(*m_fixture.GetBody(), plain_shots_);
    push(std::move(op));
}

void BareTwin::fixture_removing(b2Fixture& m_fixture) {
    const HookClock clock(*this);
    const auto it = fixture_ids_.find(&m_fixture);
    if (it == fixture_ids_.end()) return;
    // No body id is needed: apply() reaches the twin body through the fixture itself.
    push(Op(Op::remove_fixture, it->second, -1));
    fixture_ids_.erase(it);
}

BareTwin::Op BareTwin::change_op(b2Body& m_body, bool m_teleported) {
    // Throws for an unknown body, so callers check body_ids_ first, as body_changed() does.
    const int id = body_ids_.at(&m_body);
    Op op(m_teleported ? Op::teleport : Op::change, id, id);
    op.state = BodyState::of(m_body, plain_shots_);
    for (b2Fixture* f = m_body.GetFixtureList(); f; f = f->GetNext())
        if (const auto it = fixture_ids_.find(f); it != fixture_ids_.end())
            op.filters.push_back({it->second, twin_filter(f->GetFilterData())});
    return op;
}

void BareTwin::body_changed(b2Body& m_body, bool m_teleported) {
    const HookClock clock(*this);
    if (body_ids_.count(&m_body)) push(change_op(m_body, m_teleported));
}

// Only what differs is set, as the battle's own setters leave an unchanged body alone.
void BareTwin::take(b2Body& m_twin, const BodyState& m_s) {
    // Brought up to date with every state taken. Creating a body does not enter it here, but its
    // first fixture does through this method, and a body without fixtures makes no contacts.
    if (m_s.by_query)
        shots_by_query_.insert(&m_twin);
    else
        shots_by_query_.erase(&m_twin);
    // The order of the setters matters. SetType() and SetFixedRotation() recompute the mass, so
    // they come before SetMassData(). Each of the three can alter velocity, and putting a body to
    // sleep zeroes it, so the velocities are set last.
    if (m_twin.GetType() != m_s.type) m_twin.SetType(m_s.type);
    if (m_twin.GetLinearDamping() != m_s.linear_damping) m_twin.SetLinearDamping(m_s.linear_damping);
    if (m_twin.GetAngularDamping() != m_s.angular_damping) m_twin.SetAngularDamping(m_s.angular_damping);
    if (m_twin.GetGravityScale() != m_s.gravity_scale) m_twin.SetGravityScale(m_s.gravity_scale);
    if (m_twin.IsFixedRotation() != m_s.fixed_rotation) m_twin.SetFixedRotation(m_s.fixed_rotation);
    if (m_twin.IsBullet() != m_s.bullet) m_twin.SetBullet(m_s.bullet);
    b2MassData mass;
    m_twin.GetMassData(&mass);
    // Box2D ignores SetMassData() on a body that is not dynamic, so the others are left out.
    if (m_s.type == b2_dynamicBody && !same_mass(mass, m_s.mass)) m_twin.SetMassData(&m_s.mass);
    if (m_twin.IsEnabled() != m_s.enabled) m_twin.SetEnabled(m_s.enabled);
    if (m_twin.GetPosition() != m_s.position || m_twin.GetAngle() != m_s.angle)
        m_twin.SetTransform(m_s.position, m_s.angle);
    if (m_twin.IsAwake() != m_s.awake) m_twin.SetAwake(m_s.awake);
    if (m_twin.GetLinearVelocity() != m_s.velocity) m_twin.SetLinearVelocity(m_s.velocity);
    if (m_twin.GetAngularVelocity() != m_s.angular_velocity) m_twin.SetAngularVelocity(m_s.angular_velocity);
}

void BareTwin::apply(const Op& m_op) {
    switch (m_op.kind) {
        case Op::add_body: {
            const BodyState& s = m_op.state;
            b2BodyDef def;
            def.type = s.type;
            def.position = s.position;
            def.angle = s.angle;
            def.linearVelocity = s.velocity;
            def.angularVelocity = s.angular_velocity;
            def.linearDamping = s.linear_damping;
            def.angularDamping = s.angular_damping;
            def.gravityScale = s.gravity_scale;
            def.fixedRotation = s.fixed_rotation;
            def.bullet = s.bullet;
            def.awake = s.awake;
            def.enabled = s.enabled;
            bodies_[m_op.id] = world_.CreateBody(&def);
            break;
        }
        case Op::remove_body:
            // The pointer leaves the set before the body is destroyed; Box2D may reuse the
            // address, and a new body would then be taken for a shot.
            shots_by_query_.erase(bodies_.at(m_op.id));
            world_.DestroyBody(bodies_.at(m_op.id));
            bodies_.erase(m_op.id);
            break;
        case Op::add_fixture: {
            b2FixtureDef def = m_op.def;
            // The stored definition has no shape pointer until here. CreateFixture() clones the
            // shape, so the Op's copy may go afterwards.
            def.shape = m_op.shape.get();
            b2Body& twin = *bodies_.at(m_op.body_id);
            fixtures_[m_op.id] = twin.CreateFixture(&def);
            // Creating a fixture with density recomputes the body's mass; this puts back the mass
            // and the rest of the state that the source had.
            take(twin, m_op.state);
            break;
        }
        case Op::remove_fixture: {
            b2Fixture* f = fixtures_.at(m_op.id);
            f->GetBody()->DestroyFixture(f);
            fixtures_.erase(m_op.id);
            break;
        }
        case Op::teleport:
        case Op::change: {
            b2Body& twin = *bodies_.at(m_op.id);
            // A teleport to the same place still re-synchronises the proxies, as in the battle.
            if (m_op.kind == Op::teleport) twin.SetTransform(m_op.state.position, m_op.state.angle);
            take(twin, m_op.state);
            // Equal filters are skipped because SetFilterData() makes Box2D refilter the fixture's
            // contacts and touch its proxies, work the source did not do.
            for (const FixtureState& f : m_op.filters)
                if (b2Fixture* fx = fixtures_.at(f.id); !same_filter(fx->GetFilterData(), f.filter))
                    fx->SetFilterData(f.filter);
            break;
        }
    }
}

void BareTwin::before_step(float m_dt) {
    const HookClock clock(*this);
    // The clock is already running, so a catch-up step counts as hook time. It also drains the
    // queue, which means every id in body_ids_ has its twin when at() is called below.
    step();  // a second battle step in one frame: the twin takes the first one first
    const b2World& src = source_.b2_world();
    // Copied before every step, so a setting switched between two steps reaches the twin in time.
    world_.SetAllowSleeping(src.GetAllowSleeping());
    world_.SetWarmStarting(src.GetWarmStarting());
    world_.SetContinuousPhysics(src.GetContinuousPhysics());
    world_.SetSubStepping(src.GetSubStepping());
    world_.SetGravity(src.GetGravity());
    // Velocities and dampings the step starts from (one-step moves set them just now).
    for (b2Body* body = source_.b2_world().GetBodyList(); body; body = body->GetNext())
        if (const auto it = body_ids_.find(body); it != body_ids_.end())
            take(*bodies_.at(it->second), BodyState::of(*body, plain_shots_));
    // Kept for step(), which runs later and takes no time argument.
    dt_ = m_dt;
}

void BareTwin::after_step() {
    const HookClock clock(*this);
    // From here until the twin's step, push() queues instead of applying.
    pending_ = true;
    if (!watch_drift_) return;
    // Positions are copied now, before the rest of the frame can move anything, and kept by id
    // because a source body may be removed before the comparison.
    landed_.clear();
    for (const auto& [src, id] : body_ids_)
        if (live(*src, plain_shots_)) landed_.emplace_back(id, src->GetPosition());
}

void BareTwin::step() {
    if (!pending_) return;
    // Times the Box2D step alone, leaving out the drift check and the queued changes.
    const auto t0 = std::chrono::steady_clock::now();
    world_.Step(dt_, engine::PhysicsWorld::velocity_iterations, engine::PhysicsWorld::position_iterations);
    last_step_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    pending_ = false;
    ++steps_;
    if (watch_drift_) {
        // Measured before the queue is drained, or a teleport made after the source's step would
        // show up as drift. A body that landed at (3, 4) with its twin at (3, 4.5) gives 0.5.
        drift_ = 0;
        for (const auto& [id, landed] : landed_)
            if (const auto it = bodies_.find(id); it != bodies_.end() && it->second->IsEnabled())
                drift_ = std::max(drift_, (it->second->GetPosition() - landed).Length());
    }
    for (const Op& op : queue_) apply(op);
    queue_.clear();
}

int BareTwin::contact_count() const {
    int n = 0;
    // One such shot on either side is enough to leave the contact out: of 10 contacts with 3
    // involving shots, 7 are counted. Box2D also lists pairs whose bounds overlap without
    // touching.
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
        n += shots_by_query_.count(c->GetFixtureA()->GetBody()) ||
                     shots_by_query_.count(c->GetFixtureB()->GetBody())
                 ? 0
                 : 1;
    return n;
}

int BareTwin::untwinned() const {
    int missing = 0;
    for (b2Body* body = source_.b2_world().GetBodyList(); body; body = body->GetNext()) {
        const auto id = body_ids_.find(body);
        // Both links must exist, source to id and id to twin. A body added after the source's step
        // has an id but no twin yet, so it counts as missing until step() runs. An unknown body
        // with two fixtures adds 3.
        missing += id != body_ids_.end() && bodies_.count(id->second) ? 0 : 1;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const auto fid = fixture_ids_.find(f);
            missing += fid != fixture_ids_.end() && fixtures_.count(fid->second) ? 0 : 1;
        }
    }
    return missing;
}

}  // namespace chipstorm
