// The chipset tab's operations: loadouts, the detail, placing, upgrading and
// enforcing. The drawing is the tab's own components' (chipset_*_panel).
#include <string>

#include "battle/battle_analytics.hpp"
#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/chipset_rules.hpp"
#include "lobby/chipset_values.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

std::optional<SavedChipset> MurvaneManager::get_saved_chipset(int m_target_index) const {
    return dM ? chipset_rules::get_saved_chipset(*dM, m_target_index) : std::nullopt;
}

// False means a prerequisite was missing and nothing was drawn; otherwise the result is the
// group's own.
bool MurvaneManager::refresh_chipset_icon_group(ChipsetIconGroup* m_chipset_tr,
                                                const std::optional<SavedChipset>& m_chipset_data,
                                                bool place_flag) {
    if (!dM || !dM->gameInform || !m_chipset_tr) return false;
    return m_chipset_tr->refresh(m_chipset_data, place_flag, art_of(chipsetPanel), *dM->gameInform);
}

void MurvaneManager::set_option_text(engine::Text* m_text_ui, const std::string& m_grade_option_str,
                                     int m_option_amount, bool m_lock_flag, int m_grade) {
    if (!dM || !m_text_ui) return;
    m_text_ui->set_text(option_text(*dM, m_grade_option_str, m_option_amount, m_lock_flag, m_grade));
    // Locked options take colour entry 5 instead of the colour of their grade.
    m_text_ui->set_color(art_of(chipsetPanel).grade_color(m_lock_flag ? 5 : m_grade));
}

// The label's present text is itself an input to type_text, so what the label holds before the
// call can affect the result.
void MurvaneManager::set_type_text(engine::Text* m_text_ui, int m_chipset_id, int m_chipset_level) {
    if (dM && m_text_ui)
        m_text_ui->set_text(type_text(*dM, m_chipset_id, m_chipset_level, m_text_ui->text()));
}

float MurvaneManager::get_grade_amount(int m_target_chipset, int m_target_option) const {
    // The leading qualification is needed: inside the class the bare name would find this member,
    // not the free function.
    return dM ? ::chipstorm::get_grade_amount(*dM, m_target_chipset, m_target_option) : 0.0f;
}

void MurvaneManager::refresh_chipset_panel() {
    auto* panel = chipsetPanel.get();
    if (!dM || !panel) return;
    // Keeps the list the panel returns, because on_click_ready_chipset and the place picker use
    // positions in it. It has to be replaced on each redraw, or a click would open the wrong
    // chipset.
    main_ready_chipsets = panel->refresh(*dM);
}

void MurvaneManager::select_placed_chipset_tab(int m_target) {
    if (!dM || m_target < 0 || m_target >= chipset_rules::loadout_count) return;
    // Leaves forge mode before the redraw; while forge_flag is set, clicks on ready and placed
    // chipsets are ignored.
    forge_flag = false;
    placed_forge_chipsets.clear();
    select_chipset_view(&PlayerData::current_placed_chipset, m_target);
}

void MurvaneManager::select_ready_chipset_tab(int m_target) {
    if (dM) select_chipset_view(&PlayerData::current_ready_chipset_sort, m_target);
}

// The loadout and the order are kept in the record, so the tab opens as it was left.
void MurvaneManager::select_chipset_view(int PlayerData::*m_field, int m_target) {
    // Saves before drawing. If the save fails, the field is back at its old value and the tab
    // stays as it was.
    if (!save_field(m_field, m_target)) return;
    play_fx(&AudioClips::ui_click);
    refresh_chipset_panel();
    if (auto* panel = chipsetPanel.get()) panel->scroll_ready_to_top();
}

// Sets one integer of the record through a member pointer and puts it back if the save fails.
// Callers must have checked dM.
bool MurvaneManager::save_field(int PlayerData::*m_field, int m_value) {
    int& field = dM->myPlayerData.*m_field;
    const int before = field;
    field = m_value;
    // Choosing the value already stored counts as success without a save, so the view is still
    // redrawn and scrolled to the top.
    return before == m_value || save_or_undo([&] { dM->myPlayerData.*m_field = before; });
}

void MurvaneManager::on_click_ready_chipset(int m_target) {
    if (forge_flag || m_target < 0 || m_target >= static_cast<int>(main_ready_chipsets.size())) return;
    show_chipset_detail(main_ready_chipsets[static_cast<std::size_t>(m_target)].chipset_id, false, false);
}

void MurvaneManager::on_click_placed_chipset(int m_target) {
    if (!dM || forge_flag) return;
    const int loadout = chipset_rules::shown_loadout(dM->myPlayerData);
    // The click names a slot, so it is looked up in the loadout on show to get the chipset id.
    const int id = chipset_rules::slot_chipset(*dM, loadout, m_target);
    if (id < 0) return;  // locked, or an entry the tables do not know
    show_chipset_detail(id, true, false);
}

void MurvaneManager::on_click_pause_chipset(int m_target) {
    auto* play = pM.get();
    if (!play || m_target < 0 || m_target >= static_cast<int>(play->current_pause_chipset_ids.size())) return;
    // The last argument marks a run in progress, which makes the detail use the level reached in
    // that run.
    show_chipset_detail(play->current_pause_chipset_ids[static_cast<std::size_t>(m_target)], false, true);
}

// All three click handlers end here, and upgrading and enforcing come back here to redraw the new
// values. An id that is not valid leaves the open detail untouched.
void MurvaneManager::show_chipset_detail(int m_target, bool m_placed_flag, bool m_play_flag) {
    auto* detail = chipsetDetailPanel.get();
    if (!dM || !detail || !chipset_rules::is_valid_chipset(*dM, m_target)) return;
    play_fx(&AudioClips::ui_click);
    // Upgrading, enforcing and placing take no id of their own; they act on the chipset remembered
    // here.
    current_detail_chipset = m_target;
    // Level 1 is used outside a run, and also inside one when the play manager is missing or its
    // level list is too short for this id.
    int level = 1;
    if (m_play_flag) {
        if (auto* play = pM.get()) {
            const auto& levels = play->p1_data().chipset_level;
            if (m_target < static_cast<int>(levels.size()))
                level = levels[static_cast<std::size_t>(m_target)];
        }
    }
    detail->show(*dM, art_of(chipsetPanel), m_target, m_placed_flag, m_play_flag, level);
}

void MurvaneManager::hide_chipset_detail() {
    if (auto* detail = chipsetDetailPanel.get()) detail->game_object().set_active(false);
}

void MurvaneManager::show_chipset_place_panel() {
    auto* picker = chipsetPlacePanel.get();
    if (!dM || !picker) return;
    hide_chipset_detail();
    // Records the first opening of the picker by moving the count from 0 to 1, so later openings
    // do not save. A failed save resets it to 0, and the picker still opens.
    if (dM->myPlayerData.change_chipset_cnt == 0) {
        dM->myPlayerData.change_chipset_cnt = 1;
        save_or_undo([&] { dM->myPlayerData.change_chipset_cnt = 0; });
    }
    // Stays empty when the chipset is not among the ready ones, so the picker must cope with
    // having no position.
    std::optional<engine::Vec2> at;
    for (int k = 0; k < static_cast<int>(main_ready_chipsets.size()); ++k) {
        if (main_ready_chipsets[static_cast<std::size_t>(k)].chipset_id != current_detail_chipset) continue;
        if (auto* panel = chipsetPanel.get()) at = panel->ready_center(k);
    }
    play_fx(&AudioClips::ui_click);
    picker->show(*dM, art_of(chipsetPanel), current_detail_chipset, at);
    if (auto* panel = chipsetPanel.get()) picker->cover_title(panel->game_object().find("title"));
}

void MurvaneManager::place_chipset(int m_target) {
    if (!dM) return;
    auto& record = dM->myPlayerData;
    const int loadout = chipset_rules::shown_loadout(record);
    // Checked before the slot is indexed, since the target can come straight from a click or a
    // digit key.
    if (!chipset_rules::can_place(*dM, loadout, m_target, current_detail_chipset)) return;
    auto& slot = record.placed_chipsets[static_cast<std::size_t>(loadout)]
                     .chipsets[static_cast<std::size_t>(m_target)];
    const int before = slot;
    slot = current_detail_chipset;
    // On failure the slot holds its old chipset again and the picker stays open for another try.
    if (!save_or_undo([&] { slot = before; })) return;
    play_fx(&AudioClips::chipset_equip);
    refresh_chipset_panel();
    hide_chipset_detail();
    hide_chipset_place_panel();
}

void MurvaneManager::hide_chipset_place_panel() {
    if (auto* picker = chipsetPlacePanel.get()) picker->game_object().set_active(false);
}

void MurvaneManager::upgrade_chipset() {
    if (!dM || !dM->gameInform) return;
    const int id = current_detail_chipset;
    // tell_refusal has already shown any message when it returns true, so stopping is all that is
    // left to do.
    if (tell_refusal(chipset_rules::check_upgrade(*dM, id))) return;
    // The final true sends this save through save_data_server; enforcing uses the default path
    // instead.
    if (!commit_step([&] { chipset_rules::apply_upgrade(dM->myPlayerData, *dM->gameInform, id); }, true))
        return;
    refresh_chipset_panel();
    if (auto* panel = chipsetPanel.get()) panel->scroll_ready_to_top();
    // Shown again so the detail picks up the new values. Whether the chipset is placed is asked
    // afresh, as the detail may have been opened from either list.
    show_chipset_detail(id, dM->is_chipset_placed(id), false);
    if (auto* detail = chipsetDetailPanel.get()) detail->play_effect(true);
    check_reward_getable_alert();
    play_fx(&AudioClips::chipset_upgrade);
}

void MurvaneManager::enforce_chipset() {
    if (!dM || !dM->gameInform) return;
    const int id = current_detail_chipset;
    if (tell_refusal(chipset_rules::check_enforce(*dM, id))) return;
    // Read before the step is applied, so the price belongs to the present plus level. The
    // optional is dereferenced directly, which relies on check_enforce having refused a chipset
    // without a price.
    const int price = *chipset_rules::enforce_price(
        *dM->gameInform, dM->myPlayerData.chipset_plus[static_cast<std::size_t>(id)]);
    if (!commit_step([&] {
            // Payment and gain sit in one step, so a failed save takes back both and never just
            // one of them.
            change_datachip(-price);
            chipset_rules::apply_enforce(dM->myPlayerData, id);
        })) {
        return;
    }
    // Sent only after the save has succeeded, so undone attempts are not reported.
    send_event({"chipset_upgrade", {{"chipset_index", "chipset_" + two_digits(id)}}});
    refresh_chipset_panel();
    show_chipset_detail(id, dM->is_chipset_placed(id), false);
    if (auto* detail = chipsetDetailPanel.get()) detail->play_effect(false);
    check_reward_getable_alert();
    play_fx(&AudioClips::chipset_level_up);
}

// The topmost open layer takes the keys: the picker first, then the detail, then the loadout tabs.
// Each layer returns after its turn, so one press cannot also reach the layer beneath. An open
// alert blocks them all.
void MurvaneManager::chipset_keys(const engine::Input& m_input) {
    using engine::Key;
    const auto* page = chipsetPanel.get();
    if (!dM || !page || !page->game_object().active_in_hierarchy() || is_shown(alertPanel)) return;
    const auto* picker = chipsetPlacePanel.get();
    const auto* detail = chipsetDetailPanel.get();
    if (picker && picker->game_object().active_in_hierarchy()) {
        for (int slot = 0; slot < chipset_rules::slot_count; ++slot) {
            // Slots follow the keyboard's order: slot 0 is key 1, slot 8 is key 9, and index 9
            // would wrap round to key 0. Adding to digit0 relies on the digit keys having
            // consecutive values.
            const int digit = (slot + 1) % 10;
            if (m_input.key_down(static_cast<Key>(static_cast<int>(Key::digit0) + digit)))
                place_chipset(slot);
        }
        return;
    }
    if (detail && detail->game_object().active_in_hierarchy()) {
        if (!m_input.key_down(Key::enter)) return;
        // Enter does what fits the chipset: one already placed is upgraded, any other goes to the
        // picker.
        if (dM->is_chipset_placed(current_detail_chipset))
            upgrade_chipset();
        else
            show_chipset_place_panel();
        return;
    }
    for (int loadout = 0; loadout < chipset_rules::loadout_count; ++loadout)
        if (m_input.key_down(static_cast<Key>(static_cast<int>(Key::digit1) + loadout)))
            select_placed_chipset_tab(loadout);
}

// Copies the whole record, applies the change and saves, so one undo covers however many fields
// the step touches. Only the record is restored; effects outside it, such as sounds or events,
// belong after a successful return.
bool MurvaneManager::commit_step(const std::function<void()>& m_apply, bool m_server) {
    const PlayerData before = dM->myPlayerData;
    m_apply();
    return save_or_undo(
        [&] {
            // The record goes back first, so the datachip refresh that follows runs against the
            // restored amount.
            dM->myPlayerData = before;
            refresh_datachip(false);
        },
        m_server);
}

// Returns true when the caller must stop, and shows the message that fits the reason.
bool MurvaneManager::tell_refusal(chipset_rules::Refusal m_refusal) {
    using chipset_rules::Refusal;
    const auto& ui = dM->uILanguageData.ui_script;
    switch (m_refusal) {
        case Refusal::none:
            return false;
        case Refusal::copies_or_germanium:
            show_alert(text_entry(ui, 70));
            break;
        case Refusal::copies:
            show_alert(text_entry(ui, 87));
            break;
        case Refusal::enforce_limit:
            show_alert(text_entry(dM->uILanguageData.drone_name, 51));
            break;
        case Refusal::datachips:
            show_alert(text_entry(ui, 2));
            break;
        // Stops the action without an alert.
        case Refusal::not_owned:
            break;
    }
    return true;
}

// Expects the change to be in the record already. The undo runs before this returns, which is why
// callers can pass lambdas that capture their locals by reference.
bool MurvaneManager::save_or_undo(const std::function<void()>& m_undo, bool m_server) {
    // The undo is this save's whole answer: no "kept and saved again" notice as well.
    const bool saved = m_server ? save_data_server() : dM->save_for_undo();
    if (saved) return true;
    // The undo comes before the alert, so the old values are back by the time the player is told.
    m_undo();
    show_alert(text_entry(dM->uILanguageData.ui2_obj, save_failed_entry));
    return false;
}

}  // namespace chipstorm
