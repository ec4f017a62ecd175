/*
 * Creates, configures and tears down the Box2D body behind a component, and gives the physics
 * world the entry it walks each step. Setters store their value in settings_ first and pass it to
 * the body if there is one, so create_body can start from the same settings later. Changes of
 * type, damping or gravity go through apply_kind, which then reconsiders mass and whether the body
 * runs by query. Moves are only noted here; the world starts them in its next fixed step.
 */
#include "platform/physics/rigidbody2d.hpp"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_sync.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/trigger_tracker.hpp"

namespace engine {

namespace {

Vec2 to_vec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// on_destroy normally gets here first; destroy_body clears body_, so whichever of the two runs
// second does nothing.
Rigidbody2D::~Rigidbody2D() {
    if (body_) destroy_body();
}

void Rigidbody2D::on_enable() {
    world_ = &PhysicsWorld::of(scene());
    if (!body_) {
        create_body();
        return;
    }
    // The world skips entries that are not live, so a body that was off may lag behind its object.
    // It is placed before it is switched on again.
    teleport_to_transform();
    update_enabled();
}

void Rigidbody2D::on_disable() {
    update_enabled();
}

void Rigidbody2D::on_destroy() {
    if (body_) destroy_body();
}

void Rigidbody2D::update_enabled() {
    live_ = settings_.simulated && is_active_and_enabled();
    if (!body_) return;
    sync().live = live_;
    // A live body that runs by query stays live in the world's entry but is disabled in Box2D, so
    // the world still pulls and moves it.
    body_->SetEnabled(live_ && !by_query_);
    world_->tell_changed(*body_);
}

void Rigidbody2D::update_by_query() {
    // With no colliders the answer is off, and a single solid collider in the loop below also
    // turns it off.
    bool on = body_ && settings_.query_only && settings_.type == BodyType::kinematic && !colliders_.empty();
    for (const Collider2D* c : colliders_) on = on && c->is_trigger();
    if (on == by_query_) return;
    by_query_ = on;
    if (on) {
        world_->add_queried(*this);
    } else {
        world_->remove_queried(*this);
        // The pairs the queries held end here; Box2D's own contacts take over.
        for (Collider2D* c : colliders_) world_->triggers().sense(*c, {});
    }
    // Switching off ends its Box2D contacts; the queries find the same pairs again, so no exit
    // and enter follow.
    update_enabled();
}

void Rigidbody2D::create_body() {
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    b2BodyDef def;
    def.type = static_cast<b2BodyType>(b2_type());
    def.position.Set(p.x, p.y);
    def.angle = body_angle(q);
    def.linearVelocity.Set(settings_.velocity.x, settings_.velocity.y);
    def.angularVelocity = deg_to_rad(settings_.angular_velocity);
    def.fixedRotation = settings_.fixed_rotation;
    def.bullet = settings_.bullet;
    live_ = settings_.simulated && is_active_and_enabled();
    def.enabled = live_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->b2_world().CreateBody(&def);
    world_->notify([this](PhysicsObserver& o) { o.body_added(*body_); });
    seen_scale_ = transform().lossy_scale();
    BodySync& s = world_->add_body(*this);
    // add_body returns the old entry if the slot is still held, hence the reset. The reference
    // points into a vector that can grow or swap entries, so it must not be kept beyond this
    // setup.
    s = BodySync{};
    s.body = body_;
    s.transform = &transform();
    s.rb = this;
    s.seen_pos = p.xy();
    s.seen_rot = q;
    s.seen_z = p.z;
    s.seen_layer = game_object().layer();
    s.seen_version = 0;  // the first step looks in any case
    s.note_pose();
    s.live = live_;
    s.moving = settings_.type != BodyType::static_body;
    adopt_colliders();
    // Runs after adoption because b2_type depends on the attached colliders: a kinematic body
    // created with none starts as b2_dynamicBody and turns b2_kinematicBody here if a solid one
    // joined.
    apply_kind();
}

int Rigidbody2D::b2_type() const {
    switch (settings_.type) {
        case BodyType::static_body:
            return b2_staticBody;
        case BodyType::dynamic:
            return b2_dynamicBody;
        case BodyType::kinematic:
            break;
    }
    // Box2D lets nothing meet a kinematic body but dynamic ones. A kinematic body
    // with only triggers moves the same as a dynamic one without damping, gravity
    // or forces (sensors take no impulses), so it runs as that and its triggers
    // also meet walls and other kinematic bodies.
    for (const Collider2D* c : colliders_)
        if (!c->is_trigger()) return b2_kinematicBody;
    return b2_dynamicBody;
}

void Rigidbody2D::apply_kind() {
    if (!body_) return;
    // Changing the type makes Box2D drop the body's contacts and recompute its mass, so it happens
    // only on a real change and before apply_mass.
    if (const auto t = static_cast<b2BodyType>(b2_type()); body_->GetType() != t) body_->SetType(t);
    BodySync& s = sync();
    s.moving = settings_.type != BodyType::static_body;
    const bool dynamic = settings_.type == BodyType::dynamic;
    s.linear_damped = dynamic && settings_.linear_damping != 0.0f;
    s.angular_damped = dynamic && settings_.angular_damping != 0.0f;
    // A kinematic body may be running as b2_dynamicBody, so its damping and gravity are forced to
    // zero whatever the settings say; otherwise it would slow down or fall.
    body_->SetLinearDamping(dynamic ? settings_.linear_damping : 0.0f);
    body_->SetAngularDamping(dynamic ? settings_.angular_damping : 0.0f);
    body_->SetGravityScale(dynamic ? settings_.gravity_scale : 0.0f);
    apply_mass();
    world_->tell_changed(*body_);
    update_by_query();
}

void Rigidbody2D::adopt_colliders() {
    // Colliders enabled before this body existed sit on a static body (or an ancestor's).
    for (Collider2D* c : game_object().get_components_in_children<Collider2D>()) {
        // Skips colliders not in the world, already attached here, or belonging to a different
        // body.
        if (!c->in_world() || c->rigidbody_ == this || c->find_rigidbody() != this) continue;
        c->detach();
        c->attach();
    }
}

void Rigidbody2D::destroy_body() {
    // Makes accepts_colliders false while body_ is still set, so no collider can attach to the
    // body being torn down.
    dying_ = true;
    std::vector<Handle<Component>> moving;
    // Ends only because detach takes the collider out of colliders_.
    while (!colliders_.empty()) {
        Collider2D* c = colliders_.back();
        c->detach();
        if (c->is_active_and_enabled() && !c->destroy_pending()) moving.push_back(c->handle());
    }
    if (by_query_) {
        by_query_ = false;
        if (world_) world_->remove_queried(*this);
    }
    if (world_) {
        // The world's entry and any pending move go first, then observers are told while the body
        // still exists, and only then is it destroyed.
        world_->remove_body(*this);
        world_->notify([this](PhysicsObserver& o) { o.body_removing(*body_); });
        world_->b2_world().DestroyBody(body_);
    }
    body_ = nullptr;
    dying_ = false;
    // Colliders that stay go to an ancestor's body or a static one of their own.
    for (auto& h : moving)
        if (auto* c = dynamic_cast<Collider2D*>(h.get()); c && !c->in_world()) c->attach();
}

// Takes mass and inertia from the fixtures, then scales both. With a fixture mass of 4, inertia 2
// and a wanted mass of 1, k is 0.25 and the inertia becomes 0.5.
void Rigidbody2D::apply_mass() {
    if (!body_ || settings_.type != BodyType::dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Keep the shape's inertia distribution but the mass the game asked for.
    const float k = md.mass > 0.0f ? settings_.mass / md.mass : 1.0f;
    md.I *= k;
    md.mass = settings_.mass;
    body_->SetMassData(&md);
}

void Rigidbody2D::set_body_type(BodyType type) {
    settings_.type = type;
    apply_kind();
}

Vec2 Rigidbody2D::position() const {
    return body_ ? to_vec(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? rad_to_deg(body_->GetAngle()) : 0.0f;
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? to_vec(body_->GetLinearVelocity()) : settings_.velocity;
}

void Rigidbody2D::set_velocity(Vec2 v) {
    settings_.velocity = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angular_velocity() const {
    return body_ ? rad_to_deg(body_->GetAngularVelocity()) : settings_.angular_velocity;
}

void Rigidbody2D::set_angular_velocity(float deg_per_s) {
    settings_.angular_velocity = deg_per_s;
    if (body_) body_->SetAngularVelocity(deg_to_rad(deg_per_s));
}

void Rigidbody2D::apply_impulse(Vec2 impulse) {
    // Tests the setting, not the Box2D type, since a trigger-only kinematic body is b2_dynamicBody
    // there and would be pushed.
    if (body_ && settings_.type == BodyType::dynamic)
        body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::add_force(Vec2 force) {
    if (body_ && settings_.type == BodyType::dynamic) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::move_position(Vec2 target) {
    if (!body_ || settings_.type == BodyType::static_body) return;
    // Must come before the flag is set: add_mover lists the body only while no move is pending, so
    // a position and a rotation move in one step give one entry. A repeated call just replaces the
    // target.
    world_->add_mover(*this);
    BodySync& s = sync();
    s.move_pos = true;
    s.move_target = target;
}

void Rigidbody2D::move_rotation(float deg) {
    if (!body_ || settings_.type == BodyType::static_body) return;
    world_->add_mover(*this);
    BodySync& s = sync();
    s.move_rot = true;
    s.move_angle = deg_to_rad(deg);
}

void Rigidbody2D::set_linear_damping(float d) {
    settings_.linear_damping = d;
    apply_kind();
}

void Rigidbody2D::set_angular_damping(float d) {
    settings_.angular_damping = d;
    apply_kind();
}

void Rigidbody2D::set_fixed_rotation(bool on) {
    settings_.fixed_rotation = on;
    if (body_) body_->SetFixedRotation(on);
}

void Rigidbody2D::set_mass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become 1e-4, keeping the mass
    // positive.
    settings_.mass = mass > 0.0f ? mass : 1e-4f;
    apply_mass();
}

void Rigidbody2D::set_gravity_scale(float s) {
    settings_.gravity_scale = s;
    apply_kind();
}

void Rigidbody2D::set_simulated(bool on) {
    settings_.simulated = on;
    update_enabled();
}

void Rigidbody2D::set_query_only(bool on) {
    settings_.query_only = on;
    if (body_ && !dying_) update_by_query();
}

void Rigidbody2D::set_bullet(bool on) {
    settings_.bullet = on;
    if (body_) body_->SetBullet(on);
}

}  // namespace engine
