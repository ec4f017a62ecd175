/*
 * Turns the group about z by adding speed times frame time to its current angle.
 */
#include "combat/rotation_circle.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

void RotationCircle::start() {
    // Zero means no spin, not a division; 1.5 gives 100 degrees per second.
    ro_eular = {0, 0, ro_speed != 0 ? 150.0f / ro_speed : 0.0f};
}

void RotationCircle::update() {
    if (pause_flag) return;
    const engine::Vec3 e = transform().local_euler_angles();
    const float dt = time().delta_time();
    transform().set_local_euler_angles({e.x, e.y, e.z + ro_eular.z * dt});
}

}  // namespace chipstorm
