#pragma once
// How one kind of floating combat text looks and moves. Sizes and speeds are in
// world units, so texts keep their size against the sprites when the camera zooms.

#include <string>
#include <vector>

#include "platform/render/color.hpp"

namespace engine {

struct CombatTextStyle {
    std::string name;
    Color color = Color::white();
    float height = 0.5f;      // letter height
    float rise_speed = 1.0f;  // upward drift per second
    float lifetime = 0.8f;    // seconds until it is gone
    float fade_time = 0.3f;   // the last seconds of its life, over which it fades out
    bool bold = false;
};

// "dodge", "heal", "player-damage", "critical-enemy", "enemy-damage", "fire-damage"
// and "default", in that order.
std::vector<CombatTextStyle> default_combat_text_styles();

}  // namespace engine
