#include "platform/render/combat_text_style.hpp"

namespace engine {

std::vector<CombatTextStyle> default_combat_text_styles() {
    // Hits on monsters stay small and quick, since hundreds may be on screen;
    // what happens to the robot reads larger and lingers.
    return {
        {"dodge", Color::parse_or("#d8e4ff", Color::white()), 0.55f, 1.2f, 0.7f, 0.3f, true},
        {"heal", Color::parse_or("#46f06e", Color::white()), 0.6f, 1.0f, 1.0f, 0.4f, true},
        {"player-damage", Color::parse_or("#ff4040", Color::white()), 0.6f, 1.1f, 0.9f, 0.35f, true},
        {"critical-enemy", Color::parse_or("#ffc21a", Color::white()), 0.75f, 1.4f, 0.9f, 0.35f, true},
        {"enemy-damage", Color::white(), 0.45f, 1.0f, 0.6f, 0.25f, false},
        {"fire-damage", Color::parse_or("#ff8a2a", Color::white()), 0.45f, 0.8f, 0.6f, 0.25f, false},
        {"default", Color::parse_or("#b4e05a", Color::white()), 0.4f, 0.8f, 0.6f, 0.25f, false},
    };
}

}  // namespace engine
