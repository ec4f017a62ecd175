// The one pause switch and the pause panel: the robot's level and stats, the
// chipsets raised and the artifacts carried, with their details.

#include <algorithm>
#include <string>

#include "battle/artifact_card.hpp"
#include "battle/battle_sprites.hpp"
#include "battle/pause_panel.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_choice_rules.hpp"
#include "battle/run_rules.hpp"
#include "combat/player1.hpp"
#include "combat/player1_buff_calc.hpp"
#include "combat/rotation_circle.hpp"
#include "data/text_format.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Freezes and resumes the battle through one switch and fills the pause panel. showPausePanel
// opens on the first tab, and player_info_tab_event fills a tab when it is selected: level and
// stats, raised chipsets, or carried artifacts. The chipset tab also records which chipset sits in
// which slot, and a later click uses that to find it. Both kinds of detail share one card above
// the panel. Closing resumes the run unless an offer is still open underneath.
PausePanel* pause_view(const ObjHandle& m_panel) {
    return m_panel ? m_panel->get_component<PausePanel>() : nullptr;
}

// A tab or group button: its sprite, and the opacity of its label (child 0).
void select_tab(engine::Image* m_tab, const std::string& m_sprite, bool m_selected) {
    if (!m_tab) return;
    m_tab->set_sprite(m_sprite);
    // A tab without a child has no label, and asking for child 0 would reach past its children.
    if (m_tab->game_object().child_count() == 0) return;
    if (auto* label = m_tab->game_object().child(0).get_component<engine::Text>())
        label->set_alpha(m_selected ? 1.0f : 0.6f);
}

// Writes a value into the second child of a row. Rows are addressed by position, so their order in
// the scene must match the numbers used in player_stat_tab_event; a missing group, row or child is
// skipped.
void set_row(engine::GameObject* m_group, int m_row, const std::string& m_value) {
    if (!m_group || m_row >= static_cast<int>(m_group->child_count())) return;
    engine::GameObject& row = m_group->child(m_row);
    if (row.child_count() < 2) return;
    if (auto* t = row.child(1).get_component<engine::Text>()) t->set_text(m_value);
}

std::string percent(double m_value) {
    return format_text("{0}%", {m_value});
}
// Separate from the double version, so a float reaches format_text as a float and is not widened
// first.
std::string percent(float m_value) {
    return format_text("{0}%", {m_value});
}

}  // namespace

// Keeps no count of who asked for the pause: the last call wins. A caller that resumes must
// therefore know that nothing else still needs the run to stand still.
void PlayManager::set_pause(bool m_flag) {
    pause_flag = m_flag;
    if (Player1* p1 = _player1.get()) {
        engine::GameObject* ring = p1->bullet_circle_p.get();
        // The ring of bullets has a pause flag of its own, set along with the manager's.
        if (auto* spin = ring ? ring->get_component<RotationCircle>() : nullptr) spin->pause_flag = m_flag;
    }
    if (auto* group = bombarding_group_tr.get()) {
        for (std::size_t i = 0; i < group->child_count(); ++i)
            if (auto* anim = group->child(i).get_component<engine::Animator>())
                anim->set_speed(m_flag ? 0.0f : 1.0f);
    }
    // The laser sound is stopped when pausing and not started again here when resuming.
    if (m_flag) {
        if (auto* sm = SoundManager::Instance()) {
            if (auto* laser = sm->au_laser.get()) laser->stop();
        }
    }
    // At 0 game time stands still, while waits in real time, such as the one for the reroll
    // button, go on.
    time().set_time_scale(m_flag ? 0.0f : 1.0f);
}

// Can open above an offer. The offer's flags stay raised, which is how hidePausePanel knows that
// it is still there.
void PlayManager::showPausePanel() {
    set_pause(true);
    pause_showing_ = true;
    fill_labels(pausePanel.get());
    show_panel(pausePanel, true);
    player_info_tab_event(0);
}

void PlayManager::hidePausePanel() {
    const auto open = [](const ObjHandle& m_panel) { return m_panel && m_panel->active_self(); };
    // Looks at both the flags and the panels themselves, so an offer counts as open if either says
    // so.
    const bool offer = levelup_showing_ || event_showing_ || artifact_showing_ || open(levelupSelectPanel) ||
                       open(event_panel) || open(new_artifact_panel);
    // With a level-up offer beneath, closing the pause panel returns to that offer with the battle
    // still frozen.
    if (!offer) set_pause(false);
    pause_showing_ = false;
    // The detail lies above this panel and comes first for keys, so left open it would keep taking
    // them.
    if (detail_showing_) hide_artifact_detail();
    show_panel(pausePanel, false);
}

// Switches the tabs, then reads the content anew from the run's data, so changes since the last
// opening are shown.
void PlayManager::player_info_tab_event(int m_target) {
    auto* view = pause_view(pausePanel);
    if (!view) return;
    for (int t = 0; t < static_cast<int>(view->player_info_tab_imgs.size()); ++t) {
        auto* tab = view->player_info_tab_imgs[t].get();
        select_tab(tab, t == m_target ? "ui/tab_selected" : "ui/tab_unselected", t == m_target);
        // The size follows the sprite just set, so this has to come after select_tab.
        if (tab) tab->set_native_size();
    }
    for (int t = 0; t < static_cast<int>(view->player_info_content_trs.size()); ++t)
        if (auto* content = view->player_info_content_trs[t].get()) content->set_active(t == m_target);

    const PlayerData& rec = _dM->myPlayerData;
    const Player1Data& snap = rec.player1_data;
    if (m_target == 0) {
        const int level = getLevel();
        // At the top level there is no next level to measure against, so the bar counts as full.
        // Below it a progress of 0.5 becomes 50.
        const float p = level >= MAX_RUN_LEVEL
                            ? 100.0f
                            : level_progress(snap.exp, _dM->gameInform->player1_level_exp, level) * 100.0f;
        player_stat_tab_event(0);
        if (auto* thumb = view->bernard_thumb.get())
            thumb->set_sprite(bernard_thumb_sprite(rec.bernard_version));
        if (auto* t = view->level_text.get())
            t->set_text(format_text("<color=#efac28>LV.{0:D2}</color> ({1:F2}%)", {level, p}));
    } else if (m_target == 1) {
        // Rebuilt together with the slots, so that slot k shows current_pause_chipset_ids[k].
        current_pause_chipset_ids.clear();
        for (auto& slot : view->chipset_slots)
            if (auto* s = slot.get()) s->set_active(false);
        const int rows = static_cast<int>(_dM->chipsetInformData.chipsets.size());
        // Bounded by both the saved levels and the chipset table, as either may be shorter than
        // the other.
        for (int id = 0; id < static_cast<int>(snap.chipset_level.size()) && id < rows; ++id) {
            const int level = snap.chipset_level[id];
            // Chipsets at level 0 are passed over and the slots close up: levels {0, 2, 0, 5} give
            // ids {1, 3}, so slot 0 shows chipset 1 and slot 1 shows chipset 3.
            if (level <= 0) continue;
            const std::size_t k = current_pause_chipset_ids.size();
            if (k >= view->chipset_slots.size()) {
                engine::log_error("pause panel: more raised chipsets than chipset slots");
                break;
            }
            // Added before the slot is checked, so a missing slot object does not shift the ids of
            // those after it.
            current_pause_chipset_ids.push_back(id);
            engine::GameObject* slot = view->chipset_slots[k].get();
            if (!slot) continue;
            // A chipset without a saved grade takes the frame of grade 0.
            const int grade = id < static_cast<int>(rec.chipset_grade.size()) ? rec.chipset_grade[id] : 0;
            if (auto* f = slot->find("frame"); f && f->get_component<engine::Image>())
                f->get_component<engine::Image>()->set_sprite(chipset_frame_sprite(grade));
            if (auto* i = slot->find("frame/icon"); i && i->get_component<engine::Image>()) {
                i->get_component<engine::Image>()->set_sprite(chipset_icon_sprite(id));
                i->get_component<engine::Image>()->set_native_size();
            }
            if (auto* l = slot->find("level"); l && l->get_component<engine::Text>())
                l->get_component<engine::Text>()->set_text(
                    level >= MAX_CHIPSET_LEVEL ? "LV.<color=red>MAX</color>" : "LV." + two_digits(level));
            slot->set_active(true);
        }
    } else if (m_target == 2) {
        const auto& list = snap.artifact_list;
        if (list.size() > view->artifact_slots.size())
            engine::log_error("pause panel: " + std::to_string(list.size()) + " artifacts, " +
                              std::to_string(view->artifact_slots.size()) + " slots");
        for (std::size_t k = 0; k < view->artifact_slots.size(); ++k) {
            engine::GameObject* slot = view->artifact_slots[k].get();
            if (!slot) continue;
            // Slots are switched both ways, so those past the end of the list do not keep an
            // earlier artifact.
            slot->set_active(k < list.size());
            if (k >= list.size()) continue;
            if (auto* i = slot->find("icon"); i && i->get_component<engine::Image>())
                i->get_component<engine::Image>()->set_sprite(artifact_icon_sprite(list[k]));
        }
        if (auto* note = view->artifact_empty_note.get()) note->set_active(list.empty());
    }
}

void PlayManager::player_stat_tab_event(int m_target) {
    auto* view = pause_view(pausePanel);
    if (!view) return;
    for (int g = 0; g < static_cast<int>(view->stat_tab_imgs.size()); ++g)
        select_tab(view->stat_tab_imgs[g].get(), g == m_target ? "ui/btn_cyan" : "ui/btn_grey",
                   g == m_target);
    for (int g = 0; g < static_cast<int>(view->stat_content_trs.size()); ++g)
        if (auto* content = view->stat_content_trs[g].get()) content->set_active(g == m_target);
    const Player1* p1 = _player1.get();
    // The tabs above switch even without a robot. The values need the robot and all three groups,
    // since groups 0 to 2 are read below.
    if (!p1 || view->stat_content_trs.size() < 3) return;
    const PlayerData& rec = _dM->myPlayerData;
    // The current health lives in the run's data, not in the robot's own fields; without that data
    // it reads 0.
    const float hp = p1->p1_data ? p1->p1_data->current_hp : 0.0f;
    engine::GameObject* defence = view->stat_content_trs[0].get();
    set_row(defence, 0, format_text("{0}/{1}", {Round2nd(hp), p1->max_hp}));
    set_row(defence, 1, format_text("{0}", {p1->def}));
    // Values kept as fractions are multiplied by 100 for display, so 0.25 reads as 25%.
    set_row(defence, 2, percent(Round2nd(p1->d_def * 100.0)));
    // The dodge rate is already in percent and is rounded without the factor, as is atk_speed_buff
    // below.
    set_row(defence, 3, percent(Round2nd(p1->dodge_rate)));
    set_row(defence, 4, percent(Round2nd(p1->heal_buff * 100.0)));
    set_row(defence, 5, format_text("{0:F1}/sec", {p1->repair_per_sec}));
    set_row(defence, 6, percent(p1->ailment_resist * 100.0f));
    engine::GameObject* attack = view->stat_content_trs[1].get();
    set_row(attack, 0, percent(Round2nd(p1->atk_buff * 100.0)));
    set_row(attack, 1, percent(Round2nd(p1->atk_speed_buff)));
    set_row(attack, 2, percent(Round2nd(p1->crt_atk * 100.0)));
    set_row(attack, 3, percent(p1->crt_rate));
    set_row(attack, 4, percent(p1->life_stolen_per_hit));
    engine::GameObject* other = view->stat_content_trs[2].get();
    // The movement speed is not read from the robot's fields but worked out from the saved
    // records.
    const Player1BuffCalc calc(*_dM, rec, rec.player1_data);
    set_row(other, 0, percent(Round2nd(calc.get_movespeed() * 100.0)));
    set_row(other, 1, percent(Round2nd(p1->add_datachip_buff * 100.0)));
    set_row(other, 2, percent(p1->extra_select_chipset));
    set_row(other, 3, percent(Round2nd(p1->drone_atk * 100.0)));
    set_row(other, 4, percent(Round2nd(p1->turret_buff_value * 100.0)));
    set_row(other, 5, percent(Round2nd(p1->turret_buff_lifetime * 100.0)));
}

// Takes a position in the carried list, not an artifact number: with {4, 9}, index 1 opens
// artifact 9.
void PlayManager::show_artifact_detail(int m_index) {
    const auto& list = p1_data().artifact_list;
    if (m_index < 0 || m_index >= static_cast<int>(list.size())) return;
    detail_showing_ = true;
    show_panel(artifact_detail_panel, true);
    fill_artifact_card(artifact_detail_panel.get(), list[m_index]);
}

void PlayManager::hide_artifact_detail() {
    detail_showing_ = false;
    show_panel(artifact_detail_panel, false);
}

// The chipset slots open the lobby's detail instead.
void PlayManager::show_chipset_detail(int m_target) {
    (void)m_target;
}

// Takes the slot's position and turns it into a chipset through the list that the chipset tab
// built. Before that tab is opened the list may be empty, and the click is ignored.
void PlayManager::on_click_pause_chipset(int m_target) {
    if (m_target < 0 || m_target >= static_cast<int>(current_pause_chipset_ids.size())) return;
    // The lobby gets the first say; when it returns true it has taken the click, and the card here
    // stays closed.
    if (_mainM && _mainM->on_click_pause_chipset(m_target)) return;
    // Without the lobby's chipset detail the artifact detail's card tells what the chipset does.
    const int id = current_pause_chipset_ids[m_target];
    auto* card = artifact_detail_panel ? artifact_detail_panel->get_component_in_children<ArtifactCard>(true)
                                       : nullptr;
    // Checked before the flag is raised, so a missing card does not leave detail_showing_ set with
    // nothing to show.
    if (!card) return;
    const auto& texts = _dM->uILanguageData;
    const PlayerData& rec = _dM->myPlayerData;
    const int level = rec.player1_data.chipset_level[id];
    detail_showing_ = true;
    show_panel(artifact_detail_panel, true);
    // Fills the artifact card with chipset data: frame by grade, then icon, name with level and
    // first text. The last field holds the second text, left empty at the top level.
    card->show(chipset_frame_sprite(rec.chipset_grade[id]), chipset_icon_sprite(id),
               text_entry(texts.chipset_name, id) +
                   (level >= MAX_CHIPSET_LEVEL ? " LV.<color=red>MAX</color>" : " LV." + two_digits(level)),
               text_entry(texts.chipset_content, id),
               level < MAX_CHIPSET_LEVEL ? text_entry(texts.chipset_content2, id) : std::string());
}

}  // namespace chipstorm
