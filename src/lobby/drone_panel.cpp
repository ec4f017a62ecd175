/*
 * Draws the drone tab from the player's record and registers its component. refresh works out the
 * shown loadout first, since the tabs, the slots and the ready list all depend on it. Slots and
 * ready buttons go through draw_drone_button, which the detail and the picker can use as well.
 */
#include "lobby/drone_panel.hpp"

#include "lobby/drone_tab_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

bool draw_drone_button(ChipsetIconGroup& m_button, int m_value, const DataManager& m_dm,
                       const ChipsetArt& m_art) {
    const auto row = drone_tab_rules::get_saved_drone(m_dm, m_value);
    if (!row || !m_dm.gameInform) {
        // An id that get_saved_drone refuses is drawn like an empty slot; only locked_slot gets
        // the lock.
        m_button.show_slot(m_value == drone_tab_rules::locked_slot);
        return false;
    }
    return m_button.draw(row->drone_id, row->drone_grade, row->drone_cnt, row->drone_plus,
                         drone_tab_rules::upgrade_need(*m_dm.gameInform, row->drone_grade), m_art);
}

std::vector<SavedDrones> DronePanel::refresh(const DataManager& m_dm) {
    log_once(drone_tab_rules::record_problems(m_dm), "drone tab leaves out: ");
    const auto& r = m_dm.myPlayerData;
    // The overlay only covers the tab: the slots and the list are drawn whether it is locked or
    // not.
    if (auto* lock = lock_overlay.get())
        lock->set_active(m_dm.get_latest_opened_chapter() < drone_tab_rules::opening_chapter);
    const int loadout = drone_tab_rules::shown_loadout(r);
    highlight_tabs(loadout, r.current_ready_drone_sort);
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        if (auto* slot = slots[static_cast<std::size_t>(s)].get())
            draw_drone_button(*slot, drone_tab_rules::slot_drone(m_dm, loadout, s), m_dm, art);
    }
    auto ready = drone_tab_rules::ready_drones(m_dm, loadout, r.current_ready_drone_sort);
    // Button m_k shows ready[m_k], and the same vector is returned, so a button's index can be
    // used to find its drone.
    show_ready(static_cast<int>(ready.size()), [&](ChipsetIconGroup& m_button, int m_k) {
        draw_drone_button(m_button, ready[static_cast<std::size_t>(m_k)].drone_id, m_dm, art);
    });
    return ready;
}

// Adds the overlay to the handles that visit_page_refs passes on for the shared page.
void DronePanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("lock_overlay", lock_overlay);
    visit_page_refs(m_visitor);
}

void register_drone_components(engine::ComponentRegistry& m_registry) {
    page_fields(m_registry.add<DronePanel>("DronePanel"));
}

}  // namespace chipstorm
