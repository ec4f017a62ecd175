#include "lobby/drone_panel.hpp"

#include "lobby/drone_tab_rules.hpp"
#include "lobby/inventory_page.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"

namespace chipstorm {

bool draw_drone_button(ChipsetIconGroup& m_button, int m_value, const DataManager& m_dm,
                       const ChipsetArt& m_art) {
    const auto row = drone_tab_rules::get_saved_drone(m_dm, m_value);
    if (!row || !m_dm.gameInform) {
        m_button.show_slot(m_value == drone_tab_rules::locked_slot);
        return false;
    }
    return m_button.draw(row->drone_id, row->drone_grade, row->drone_cnt, row->drone_plus,
                         drone_tab_rules::upgrade_need(*m_dm.gameInform, row->drone_grade), m_art);
}

std::vector<SavedDrones> DronePanel::refresh(const DataManager& m_dm) {
    log_problems(m_dm);
    const auto& r = m_dm.myPlayerData;
    if (auto* lock = lock_overlay.get())
        lock->set_active(m_dm.get_latest_opened_chapter() < drone_tab_rules::opening_chapter);
    const int loadout = drone_tab_rules::shown_loadout(r);
    highlight_tabs(loadout_tabs, tab_sprites, loadout);
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        if (auto* slot = slots[static_cast<std::size_t>(s)].get())
            draw_drone_button(*slot, drone_tab_rules::slot_drone(m_dm, loadout, s), m_dm, art);
    }

    const int sort = r.current_ready_drone_sort;
    highlight_tabs(sort_buttons, tab_sprites, sort);
    auto ready = drone_tab_rules::ready_drones(m_dm, loadout, sort);
    for (int k = 0; k < static_cast<int>(ready_buttons.size()); ++k) {
        auto* button = ready_buttons[static_cast<std::size_t>(k)].get();
        if (!button) continue;
        const bool used = k < static_cast<int>(ready.size());
        button->game_object().set_active(used);
        if (used) draw_drone_button(*button, ready[static_cast<std::size_t>(k)].drone_id, m_dm, art);
    }
    fit_ready_content(ready_content, static_cast<int>(ready.size()), ready_columns, ready_row_height);
    return ready;
}

std::optional<engine::Vec2> DronePanel::ready_center(int m_index) const {
    return button_center(ready_buttons, m_index);
}

void DronePanel::log_problems(const DataManager& m_dm) {
    for (const auto& problem : drone_tab_rules::record_problems(m_dm)) {
        if (logged_.insert(problem).second) engine::log_error("drone tab leaves out: " + problem);
    }
}

void DronePanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("loadout_tabs", loadout_tabs);
    m_visitor("sort_buttons", sort_buttons);
    m_visitor("lock_overlay", lock_overlay);
    m_visitor("slots", slots);
    m_visitor("ready_buttons", ready_buttons);
    m_visitor("ready_scroll", ready_scroll);
    m_visitor("ready_content", ready_content);
}

void register_drone_components(engine::ComponentRegistry& m_registry) {
    auto panel = m_registry.add<DronePanel>("DronePanel");
    art_fields(panel)
        .field("tab_sprites", &DronePanel::tab_sprites)
        .field("ready_row_height", &DronePanel::ready_row_height)
        .field("ready_columns", &DronePanel::ready_columns);
}

}  // namespace chipstorm
