#pragma once
// One tesla arc: a jagged line from the coil to a monster, shown for a moment
// after each discharge.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"

namespace chipstorm {

class LightningArc : public engine::ComponentOf<LightningArc> {
public:
    static constexpr int segments = 6;
    float show_time = 0.15f;
    float jitter = 0.25f;  // sideways kink of the middle points, world units

    void fire(engine::Vec3 m_from, engine::Vec3 m_to);

private:
    int shot_ = 0;  // varies the kinks from shot to shot without touching the game's dice
};

}  // namespace chipstorm
