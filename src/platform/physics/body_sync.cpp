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

}  // namespace engine
