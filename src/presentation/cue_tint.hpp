#pragma once
// Tints a colour cue (a danger area, a skill telegraph, an HP bar) from the
// colour-blind-safe palette while that option is on, and gives back the
// prefab's own colour when it is off. Sits on an object with a SpriteRenderer,
// an Image or a LineRenderer.

#include <string>

#include "platform/core/component_of.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/render/color.hpp"

namespace chipstorm {

class CueTint : public engine::ComponentOf<CueTint> {
public:
    // "hp_player", "hp_enemy", "danger" or "telegraph".
    std::string cue;

    // The safe palette's colour of a cue (Okabe-Ito hues: blue, orange, yellow, purple).
    [[nodiscard]] static engine::Color safe_color(const std::string& m_cue);

    void awake() override;
    void on_enable() override { apply(); }
    // Re-reads the scene's settings; the settings screen calls it on every cue after a change.
    void apply();

private:
    void paint(engine::Color m_color);
    engine::Color own_ = engine::Color::white();
    bool own_known_ = false;
};

// Battle templates (monsters, the robot) and screens carry it.
void register_cue_tint(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
