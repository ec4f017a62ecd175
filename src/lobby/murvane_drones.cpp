// The drone tab's operations: loadouts, the detail, placing, upgrading and
// enforcing. The page is DronePanel's; the detail and the picker are drawn
// on the chipset tab's panels (drone_detail_view.cpp).
#include <string>

#include "battle/battle_analytics.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/drone_panel.hpp"
#include "lobby/drone_tab_rules.hpp"
#include "lobby/drone_values.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

namespace DT = drone_tab_rules;

}  // namespace

// Keeps the list the panel returns as main_ready_drones. The ready buttons are indexes into that
// list, so it has to be replaced whenever the page is redrawn.
void MurvaneManager::refresh_drone_panel() {
    auto* panel = dronePanel.get();
    if (!dM || !panel) return;
    main_ready_drones = panel->refresh(*dM);
}

bool MurvaneManager::refresh_drone_icon_group(ChipsetIconGroup* m_drone_tr, int m_drone_index) {
    if (!dM || !m_drone_tr) return false;
    return draw_drone_button(*m_drone_tr, m_drone_index, *dM, art_of(dronePanel));
}

// Switches the shown loadout. The running extraction selection is dropped first, and stays dropped
// even if the save then fails.
void MurvaneManager::select_placed_drone_tab(int m_target) {
    if (!dM || m_target < 0 || m_target >= DT::loadout_count) return;
    dorge_flag = false;
    placed_dorge_drones.clear();
    // The record stores the loadout shifted by loadout_base, not the bare tab index. On a failed
    // save the field is already restored and the alert shown, so the click sound and redraw are
    // skipped.
    if (!save_field(&PlayerData::current_placed_drone, DT::loadout_base + m_target)) return;
    play_fx(&AudioClips::ui_click);
    refresh_drone_panel();
}

// Saves the choice before redrawing, because the panel works from the record. The redraw also
// replaces main_ready_drones, so an index taken earlier may then mean another drone.
void MurvaneManager::select_ready_drone_tab(int m_target) {
    if (!dM || !save_field(&PlayerData::current_ready_drone_sort, m_target)) return;
    play_fx(&AudioClips::ui_click);
    refresh_drone_panel();
}

void MurvaneManager::on_click_ready_drone(int m_target) {
    // Details stay closed during an extraction selection. The index is checked against the last
    // drawn list: with three drones only 0 to 2 pass.
    if (dorge_flag || m_target < 0 || m_target >= static_cast<int>(main_ready_drones.size())) return;
    show_drone_detail(main_ready_drones[static_cast<std::size_t>(m_target)].drone_id, false);
}

void MurvaneManager::on_click_placed_drone(int m_target) {
    if (!dM || dorge_flag) return;
    const int id = DT::slot_drone(*dM, DT::shown_loadout(dM->myPlayerData), m_target);
    if (id < 0) return;  // empty or locked
    show_drone_detail(id, true);
}

// Opens the detail and makes m_target the current drone, the one that placing, upgrading and
// enforcing act on. An invalid id returns before that, leaving the previous choice in place.
void MurvaneManager::show_drone_detail(int m_target, bool m_placed_flag) {
    auto* detail = droneDetailPanel.get();
    if (!dM || !detail || !DT::is_valid_drone(*dM, m_target)) return;
    play_fx(&AudioClips::ui_click);
    current_detail_drone = m_target;
    show_drone_detail_view(*detail, *dM, art_of(dronePanel), m_target, m_placed_flag);
}

// Only hides the panel; current_detail_drone is kept, which lets the slot picker open for the same
// drone afterwards.
void MurvaneManager::hide_drone_detail() {
    if (auto* detail = droneDetailPanel.get()) detail->game_object().set_active(false);
}

void MurvaneManager::hide_drone_inform_panel() {
    hide_drone_detail();
    set_shown(droneInformPanel, false);
}

// Moves from the detail to the slot picker for current_detail_drone, so a detail must have been
// opened first. The initial id of -1 does not name a drone.
void MurvaneManager::show_drone_place_panel() {
    auto* picker = dronePlacePanel.get();
    if (!dM || !picker || !DT::is_valid_drone(*dM, current_detail_drone)) return;
    play_fx(&AudioClips::ui_click);
    hide_drone_detail();
    // Raises the counter from 0 to 1 on the first opening only. The picker opens whether or not
    // this save holds.
    if (dM->myPlayerData.change_drone_cnt == 0) save_field(&PlayerData::change_drone_cnt, 1);
    // Centre of the drone's button on the page, if it has one. It stays empty when the drone is
    // not in the ready list, and the picker is then told so by the empty optional.
    std::optional<engine::Vec2> at;
    for (int k = 0; k < static_cast<int>(main_ready_drones.size()); ++k) {
        if (main_ready_drones[static_cast<std::size_t>(k)].drone_id != current_detail_drone) continue;
        if (auto* panel = dronePanel.get()) at = panel->ready_center(k);
    }
    show_drone_picker(*picker, *dM, art_of(dronePanel), current_detail_drone, at);
    if (auto* panel = dronePanel.get()) picker->cover_title(panel->game_object().find("title"));
}

void MurvaneManager::hide_drone_place_panel() {
    if (auto* picker = dronePlacePanel.get()) picker->game_object().set_active(false);
}

// Puts the current drone into slot m_target of the shown loadout. A refused placement or a failed
// save returns early and leaves the picker as it is, so the player can choose again.
void MurvaneManager::place_drone(int m_target) {
    if (!dM) return;
    auto& record = dM->myPlayerData;
    const int loadout = DT::shown_loadout(record);
    if (!DT::can_place(*dM, loadout, m_target, current_detail_drone)) return;
    auto& slots = record.placed_drones[static_cast<std::size_t>(loadout)].drones;
    // The slot is written inside the step, not before it, so that commit_step can restore the old
    // occupant when the save fails.
    if (!commit_step([&] { slots[static_cast<std::size_t>(m_target)] = current_detail_drone; })) return;
    refresh_drone_panel();
    hide_drone_detail();
    hide_drone_place_panel();
    play_fx(&AudioClips::chipset_equip);
}

void MurvaneManager::upgrade_drone() {
    const int id = current_detail_drone;
    // tell_refusal shows the reason itself and returns true when the upgrade is refused, so
    // nothing more is needed here. gameInform is tested first because the step below dereferences
    // it.
    if (!dM || !dM->gameInform || tell_refusal(DT::check_upgrade(*dM, id))) return;
    // The true sends this save to the server as well; enforce_drone saves without it.
    if (commit_step([&] { DT::apply_upgrade(dM->myPlayerData, *dM->gameInform, id); }, true))
        show_drone_step(id, true);
}

void MurvaneManager::enforce_drone() {
    const int id = current_detail_drone;
    if (!dM || !dM->gameInform || tell_refusal(DT::check_enforce(*dM, id))) return;
    // Read from the drone's plus value before the step runs. The dereference relies on
    // check_enforce above having let through only a drone that has a price.
    const int price =
        *DT::enforce_price(*dM->gameInform, dM->myPlayerData.drone_plus[static_cast<std::size_t>(id)]);
    // Payment and enforcement form one step: if the save fails, commit_step restores the datachips
    // together with the drone, so neither happens without the other.
    const auto spend = [&] {
        change_datachip(-price);
        DT::apply_enforce(dM->myPlayerData, id);
    };
    if (!commit_step(spend)) return;
    // Reported only after the save has held, so an undone enforcement is not counted.
    send_event({"drone_upgrade", {{"drone_index", "drone_" + two_digits(id)}}});
    show_drone_step(id, false);
}

// After an upgrade or an enforcement: the tab and the detail again, the card's flash
// (an enforcement's runs on if it is showing), the reward marker and the sound.
void MurvaneManager::show_drone_step(int m_id, bool m_upgrade) {
    // The page comes first so that main_ready_drones is current before the detail is drawn again.
    refresh_drone_panel();
    // Whether the drone is placed is worked out again from the shown loadout, since the callers
    // pass only the id. Reopening the detail also plays the click, ahead of the step's own sound.
    show_drone_detail(m_id, DT::in_loadout(*dM, DT::shown_loadout(dM->myPlayerData), m_id));
    if (auto* detail = droneDetailPanel.get()) detail->play_effect(m_upgrade, m_upgrade);
    check_reward_getable_alert();
    play_fx(m_upgrade ? &AudioClips::chipset_upgrade : &AudioClips::chipset_level_up);
}

// This and the four wrappers below pass the data manager to free functions of the same name. The
// leading :: is required, because inside the class the member's name hides the free function.
// Without a data manager they give 0.
float MurvaneManager::get_grade_amount_drone(int m_target_drone, int m_target_option) const {
    return dM ? ::chipstorm::get_grade_amount_drone(*dM, m_target_drone, m_target_option) : 0.0f;
}
float MurvaneManager::get_dmg_with_option_plus_drone(int m_drone_id) const {
    return dM ? ::chipstorm::get_dmg_with_option_plus_drone(*dM, m_drone_id) : 0.0f;
}
float MurvaneManager::get_atk_speed_with_option_plus_drone(int m_drone_id) const {
    return dM ? ::chipstorm::get_atk_speed_with_option_plus_drone(*dM, m_drone_id) : 0.0f;
}
float MurvaneManager::get_reduce_target_enemy_def(int m_drone_id) const {
    return dM ? ::chipstorm::get_reduce_target_enemy_def(*dM, m_drone_id) : 0.0f;
}
float MurvaneManager::get_drone_turret_buff(int m_drone_id) const {
    return dM ? ::chipstorm::get_drone_turret_buff(*dM, m_drone_id) : 0.0f;
}

}  // namespace chipstorm
