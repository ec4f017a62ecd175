#pragma once
// Spins an orbiting group (disks, drone blades): 150 degrees per ro_speed
// seconds, fixed when the object first starts; stands still while paused.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"

namespace chipstorm {

class RotationCircle : public engine::ComponentOf<RotationCircle> {
public:
    float ro_speed = 1;
    bool pause_flag = false;
    engine::Vec3 ro_eular;  // degrees per second

    void start() override;
    void update() override;
};

}  // namespace chipstorm
