// The drone detail and the drone slot picker, drawn on the chipset tab's panels.
#include "data/text_format.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/drone_panel.hpp"
#include "lobby/drone_tab_rules.hpp"
#include "lobby/drone_values.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

// Everything is drawn from the saved row, so an upgrade or enforcement shows only after another
// call.
void show_drone_detail_view(ChipsetDetailPanel& m_panel, const DataManager& m_dm, const ChipsetArt& m_art,
                            int m_id, bool m_placed_flag) {
    const auto row = drone_tab_rules::get_saved_drone(m_dm, m_id);
    // Leaves before the panel is activated, so a refused drone doesn't open a half-filled detail.
    if (!row || !m_dm.gameInform) return;
    m_panel.game_object().set_active(true);
    bool upgradable = false;
    // Drawing the card also tells whether the duplicates suffice; without a card the upgrade
    // counts as not possible.
    if (auto* card = m_panel.card.get()) upgradable = draw_drone_button(*card, m_id, m_dm, m_art);
    const int grade = row->drone_grade;
    const auto& texts = m_dm.uILanguageData;
    m_panel.show_heading(m_dm, m_art, text_entry(texts.drone_name, m_id),
                         text_entry(texts.drone_content, m_id), grade);
    if (auto* t = m_panel.type_text.get()) t->set_text(drone_stat_text(m_dm, m_id, t->text()));

    // The index isn't checked here; it relies on get_saved_drone having accepted m_id above.
    const auto& grades = m_dm.droneInformData.drones[static_cast<std::size_t>(m_id)].grade_data;
    std::vector<GradeOptionRow> rows;
    // Entry 0 is skipped, so rows[0] belongs to grade 1. Grades above the current one are listed
    // too, and show_options receives the grade beside them.
    for (std::size_t g = 1; g < grades.size(); ++g)
        rows.push_back({grades[g].grade_option, static_cast<int>(grades[g].option_amount)});
    m_panel.show_options(m_dm, m_art, rows, grade);

    const auto& gi = *m_dm.gameInform;
    // The third value turns false only at the enforcement limit. Too few datachips still leaves it
    // true, as that refusal is a different one.
    m_panel.show_actions(m_dm,
                         {!m_placed_flag, drone_tab_rules::enforce_price(gi, row->drone_plus),
                          drone_tab_rules::check_enforce(m_dm, m_id) != chipset_rules::Refusal::enforce_limit,
                          upgradable, grade, row->drone_cnt, drone_tab_rules::upgrade_need(gi, grade)});
}

// Slots are drawn from the shown loadout, the same one the tab displays.
void show_drone_picker(ChipsetPlacePanel& m_panel, const DataManager& m_dm, const ChipsetArt& m_art, int m_id,
                       std::optional<engine::Vec2> m_card_center) {
    m_panel.game_object().set_active(true);
    const int loadout = drone_tab_rules::shown_loadout(m_dm.myPlayerData);
    for (int s = 0; s < static_cast<int>(m_panel.slots.size()); ++s) {
        auto* slot = m_panel.slots[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        const int value = drone_tab_rules::slot_drone(m_dm, loadout, s);
        // Locked slots are hidden here, while empty ones stay visible as targets.
        slot->game_object().set_active(value != drone_tab_rules::locked_slot);
        draw_drone_button(*slot, value, m_dm, m_art);
        // If the drone already sits in this loadout, can_place refuses it for each slot.
        m_panel.set_selectable(s, drone_tab_rules::can_place(m_dm, loadout, s, m_id));
    }
    if (auto* card = m_panel.card.get()) draw_drone_button(*card, m_id, m_dm, m_art);
    m_panel.move_card(m_card_center);
}

}  // namespace chipstorm
