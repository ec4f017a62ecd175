#include "platform/physics/body_sync.hpp"

#include <box2d/b2_body.h>

#include "platform/core/transform.hpp"

namespace engine {

void BodySync::note_pose() {
    const b2Vec2 p = body->GetPosition();
    pre_x = p.x;
    pre_y = p.y;
    pre_angle = body->GetAngle();
}

void BodySync::write_back(float x, float y, float angle) {
    Transform& t = *transform;
    // Another body's write-back may have moved this one's parent since the pull: then the next
    // pull must still look.
    const bool as_seen = t.version() == seen_version;
    if (x != pre_x || y != pre_y) {
        t.set_position({x, y, seen_z});
        // Under a parent the round trip through local space may round; remember what reads back.
        seen_pos = t.parent() ? t.position().xy() : Vec2{x, y};
    }
    if (angle != pre_angle) {
        // Turn about world z so any y facing flip and x / y angles stay as they were.
        const Quat turn = Quat::axis_angle(Vec3::forward(), rad_to_deg(angle - pre_angle));
        t.set_rotation((turn * seen_rot).normalized());
        seen_rot = t.rotation();
    }
    if (as_seen) seen_version = t.version();
    pre_x = x;
    pre_y = y;
    pre_angle = angle;
}

bool BodySync::move_within_step(float dt) {
    const b2Vec2 d = b2Vec2(move_target.x, move_target.y) - body->GetPosition();
    const float turn = move_angle - body->GetAngle();
    if ((move_pos && d.LengthSquared() > 0.98f * b2_maxTranslationSquared) ||
        (move_rot && turn * turn > 0.98f * b2_maxRotationSquared))
        return false;
    if (move_pos) {
        const b2Vec2 v = body->GetLinearVelocity();
        saved_velocity = {v.x, v.y};
        body->SetLinearVelocity((1.0f / dt) * d);
        if (linear_damped) {
            saved_damping = body->GetLinearDamping();
            body->SetLinearDamping(0.0f);
        }
    }
    if (move_rot) {
        saved_angular_velocity = body->GetAngularVelocity();
        body->SetAngularVelocity(turn / dt);
        if (angular_damped) {
            saved_angular_damping = body->GetAngularDamping();
            body->SetAngularDamping(0.0f);
        }
    }
    body->SetAwake(true);
    return true;
}

void BodySync::end_move() {
    if (move_pos) {
        body->SetLinearVelocity({saved_velocity.x, saved_velocity.y});
        if (linear_damped) body->SetLinearDamping(saved_damping);
    }
    if (move_rot) {
        body->SetAngularVelocity(saved_angular_velocity);
        if (angular_damped) body->SetAngularDamping(saved_angular_damping);
    }
    move_pos = move_rot = false;
}

}  // namespace engine
