// The step-side half of Rigidbody2D: transform <-> body sync and one-step moves.

#include <cmath>

#include <box2d/b2_body.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/body_sync.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace engine {

// The record lives in the world's sync_, so slot_ has to be this body's current index before any
// method here runs.
BodySync& Rigidbody2D::sync() const {
    return world_->sync_[slot_];
}

// Puts the body on the transform whether or not anything changed, and stores that pose as seen.
// seen_version is left alone, so the next pull_transform may compare once more, finding no
// difference unless the transform moved again.
void Rigidbody2D::teleport_to_transform() {
    const Transform& t = transform();
    const Vec3 p = t.position();
    BodySync& s = sync();
    s.seen_rot = t.rotation();
    s.seen_pos = p.xy();
    s.seen_z = p.z;
    body_->SetTransform({p.x, p.y}, body_angle(s.seen_rot));
    s.note_pose();
    world_->tell_changed(*body_, true);
    seen_scale_ = t.lossy_scale();
    for (Collider2D* c : colliders_) c->check_frame();
}

void Rigidbody2D::pull_transform(BodySync& s) {
    const Transform& t = transform();
    // Checked ahead of the version test, so a layer change gets through even when the transform is
    // unchanged.
    if (const int layer = game_object().layer(); layer != s.seen_layer) {
        s.seen_layer = layer;
        for (Collider2D* c : colliders_)
            if (&c->game_object() == &game_object()) c->refilter();
    }
    if (t.version() == s.seen_version) return;
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    const Vec3 sc = t.lossy_scale();
    const bool turned = !same_rotation(q, s.seen_rot);
    if (turned || p.x != s.seen_pos.x || p.y != s.seen_pos.y) {
        // Moved by code: follow it. An unchanged rotation keeps the body's own angle exactly.
        body_->SetTransform({p.x, p.y}, turned ? body_angle(q) : body_->GetAngle());
        s.note_pose();
        if (settings_.type != BodyType::static_body) body_->SetAwake(true);
        world_->tell_changed(*body_, true);
        s.seen_pos = p.xy();
        s.seen_rot = q;
    }
    // A change in z alone reaches here without moving or waking the body.
    s.seen_z = p.z;
    if (turned || !(sc == seen_scale_)) {
        seen_scale_ = sc;
        for (Collider2D* c : colliders_)
            if (&c->game_object() == &game_object()) c->check_frame();
    }
    s.seen_version = t.version();
}

void Rigidbody2D::begin_move(float dt) {
    // The world's walk did the moves that fit in one step; these teleport, in the order of
    // the calls, as Box2D's broad phase hears of every teleport in turn.
    BodySync& s = sync();
    s.move_far = false;
    if (s.move_pos) {
        const b2Vec2 v = body_->GetLinearVelocity();
        s.saved_velocity = {v.x, v.y};
        const b2Vec2 d = b2Vec2(s.move_target.x, s.move_target.y) - body_->GetPosition();
        // 0.98 on the square is about 0.99 of the limit: with Box2D's default of 2 units, a move
        // beyond about 1.98 teleports. A shorter one becomes a velocity, so 0.1 units at dt 0.02
        // gives 5.
        if (d.LengthSquared() > 0.98f * b2_maxTranslationSquared) {
            body_->SetTransform({s.move_target.x, s.move_target.y}, body_->GetAngle());
            body_->SetLinearVelocity({0.0f, 0.0f});
            world_->tell_changed(*body_, true);
        } else {
            body_->SetLinearVelocity((1.0f / dt) * d);
        }
        // Damping would shrink the velocity during the step and leave the body short of its
        // target, so it is zeroed and the old value saved.
        if (s.linear_damped) {
            s.saved_damping = body_->GetLinearDamping();
            body_->SetLinearDamping(0.0f);
        }
    }
    if (s.move_rot) {
        s.saved_angular_velocity = body_->GetAngularVelocity();
        // The difference is not wrapped, so a target one full turn away counts as 2 pi and
        // teleports.
        const float d = s.move_angle - body_->GetAngle();
        if (d * d > 0.98f * b2_maxRotationSquared) {
            body_->SetTransform(body_->GetPosition(), s.move_angle);
            body_->SetAngularVelocity(0.0f);
            world_->tell_changed(*body_, true);
        } else {
            body_->SetAngularVelocity(d / dt);
        }
        if (s.angular_damped) {
            s.saved_angular_damping = body_->GetAngularDamping();
            body_->SetAngularDamping(0.0f);
        }
    }
    body_->SetAwake(true);
}

void Rigidbody2D::integrate(float dt) {
    // Box2D's integration of a body without forces, damping or contacts, limits included.
    b2Vec2 v = body_->GetLinearVelocity();
    float w = body_->GetAngularVelocity();
    // At dt 0.02 a speed of 150 would cover 3 units; with the default limit of 2 it is scaled by
    // 2/3 to 100, which is written back to the body.
    if (const b2Vec2 t = dt * v; b2Dot(t, t) > b2_maxTranslationSquared) {
        v *= b2_maxTranslation / t.Length();
        body_->SetLinearVelocity(v);
    }
    if (const float r = dt * w; r * r > b2_maxRotationSquared) {
        w *= b2_maxRotation / b2Abs(r);
        body_->SetAngularVelocity(w);
    }
    // Velocity applies to the centre of mass while SetTransform takes the origin, so the centre
    // moves first and the origin is worked back from it at the new angle.
    const b2Vec2 c = body_->GetWorldCenter() + dt * v;
    const float a = body_->GetAngle() + dt * w;
    body_->SetTransform(c - b2Mul(b2Rot(a), body_->GetLocalCenter()), a);
}

}  // namespace engine
