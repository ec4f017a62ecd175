/*
 * Creates the battle's panels on one canvas and stores each in its slot of the play manager. The
 * table order is the creation order, and so the order in which the panels are drawn.
 */
#include "battle/battle_panels.hpp"

#include <string>

#include "battle/play_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm {

void make_battle_panels(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                        engine::GameObject& m_canvas, PlayManager& m_pm) {
    // In drawing order: the pause panel covers an open offer, the detail covers the pause panel.
    const std::pair<const char*, ObjHandle*> panels[] = {
        {"levelup_select_panel", &m_pm.levelupSelectPanel},
        {"new_artifact_panel", &m_pm.new_artifact_panel},
        {"event_panel", &m_pm.event_panel},
        {"pause_panel", &m_pm.pausePanel},
        {"artifact_detail_panel", &m_pm.artifact_detail_panel}};
    for (const auto& [name, slot] : panels) {
        auto made = m_prefabs.instantiate(m_scene, std::string("battle/") + name, &m_canvas);
        if (!made) {
            engine::log_error(made.error().text());
            // A panel that fails to load leaves its slot as it was, and the others are still made.
            continue;
        }
        *slot = made.object()->handle();
    }
    // The pause button is part of the canvas's own prefab, not one of the panels.
    if (auto* button = m_canvas.find("pause_btn")) m_pm.pause_button = button->handle();
}

}  // namespace chipstorm
