// Boxes and field events: the artifact offer, the event's choices and every
// kind of result they give.

#include <algorithm>
#include <string>

#include "battle/artifact_card.hpp"
#include "battle/battle_sprites.hpp"
#include "battle/event_panel.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_choice_rules.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "platform/base/log.hpp"
#include "presentation/handle_setters.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Runs the artifact box and the field event from opening to closing. Opening pauses the run,
// raises a showing flag and draws a row into current_artifact or current_event_num, which the
// later click reads back. Taking an artifact adds it to the run's list and closes the box. An
// event goes through two faces of one panel: a choice applies its results, then
// refresh_event_panel switches to the outcome, and closing works after that. Random results leave
// their pick in latest_random_index, so the outcome text can name what was drawn.
template <class T>
const T* row(const std::vector<T>& m_rows, int m_index) {
    return m_index >= 0 && m_index < static_cast<int>(m_rows.size()) ? &m_rows[m_index] : nullptr;
}

EventPanel* event_view(const ObjHandle& m_panel) {
    return m_panel ? m_panel->get_component<EventPanel>() : nullptr;
}

void set_shown(const ObjHandle& m_obj, bool m_shown) {
    if (auto* o = m_obj.get()) o->set_active(m_shown);
}

}  // namespace

// Shared by the artifact box and the pause panel's detail. When the panel, its card or the
// artifact row is missing it returns before touching the card, so the card keeps what it showed
// before.
void PlayManager::fill_artifact_card(engine::GameObject* m_panel, int m_artifact) const {
    auto* card = m_panel ? m_panel->get_component_in_children<ArtifactCard>(true) : nullptr;
    const ArtifactInform* a = row(_dM->artifactInformData.artifacts, m_artifact);
    if (!card || !a) return;
    const auto& texts = _dM->uILanguageData;
    card->show(artifact_frame_sprite(), artifact_icon_sprite(m_artifact),
               text_entry(texts.artifact_name, m_artifact), text_entry(texts.artifact_content, m_artifact),
               artifact_option_text(*a, texts.item_option_content));
}

void PlayManager::new_artifact_event() {
    set_pause(true);
    // Must be set before the refresh below: with an empty table the refresh calls
    // hide_new_artifact_panel, which does nothing while this flag is false and would leave the run
    // paused.
    artifact_showing_ = true;
    fill_labels(new_artifact_panel.get());
    show_panel(new_artifact_panel, true);
    play_fx(&AudioClips::artifact_popup);
    refresh_new_artifact_panel();
    // Added to the time left rather than assigned, so a longer invincibility already running is
    // not cut short.
    if (Player1* p1 = _player1.get()) p1->invincible_time += 1.2f;
}

void PlayManager::refresh_new_artifact_panel() {
    const int rows = static_cast<int>(_dM->artifactInformData.artifacts.size());
    if (rows == 0) {
        engine::log_error("new_artifact_event: the artifact table is empty, the box holds nothing");
        // -1 is no valid row, so an artifact_get_event reading it could not add an artifact.
        current_artifact = -1;
        hide_new_artifact_panel();
        return;
    }
    // The draw is used as an index, so the code relies on range leaving out its upper bound: with
    // 8 rows it must land in 0 to 7.
    current_artifact = engine::random().range(0, rows);
    fill_artifact_card(new_artifact_panel.get(), current_artifact);
}

// Takes the drawn artifact. The list may hold the same artifact several times, as nothing here
// looks for a duplicate.
void PlayManager::artifact_get_event() {
    // Closing clears the flag, so a second click on the same box adds nothing.
    if (!artifact_showing_) return;
    if (row(_dM->artifactInformData.artifacts, current_artifact)) {
        p1_data().artifact_list.push_back(current_artifact);
        // The buffs are worked out again after the list has grown, so the new artifact can count
        // at once.
        if (Player1* p1 = _player1.get()) p1->refreshBuff();
    } else {
        engine::log_error("artifact_get_event: no artifact row " + std::to_string(current_artifact));
    }
    // Reached for a bad row too, so the player is not left in a paused run with a box that cannot
    // close.
    hide_new_artifact_panel();
}

// Serves both as the refusal of the artifact and as the last step of taking it; the flag makes a
// repeated call harmless.
void PlayManager::hide_new_artifact_panel() {
    if (!artifact_showing_) return;
    play_fx(&AudioClips::ui_click);
    artifact_showing_ = false;
    set_pause(false);
    show_panel(new_artifact_panel, false);
    // Comes after the resume and the hiding, so whatever the tutorial step sets up is not undone
    // by them.
    if (_dM->myPlayerData.tut_state == 0) tutorial_OnClick(4);
}

// Draws an event and opens its panel in the choosing state. Without events it returns before
// pausing, so there is nothing to undo.
void PlayManager::show_event_panel() {
    const int events = static_cast<int>(_dM->gameInform ? _dM->gameInform->event_datas.size() : 0);
    if (events == 0) {
        engine::log_error("show_event_panel: no event_datas, the event object holds nothing");
        return;
    }
    set_pause(true);
    play_fx(&AudioClips::event_popup);
    current_event_num =
        draw_field_event(events, p1_data().artifact_list.empty(), getLevel(), engine::random());
    // The draw can name an event beyond the loaded rows. With 6 events a draw of 7 is logged and
    // replaced by event 0, which exists because the empty case has already returned.
    if (current_event_num >= events) {
        engine::log_error("show_event_panel: no event " + std::to_string(current_event_num) +
                          ", event 0 opens");
        current_event_num = 0;
    }
    // hide_event_panel refuses to close until a choice is made, so an event without choices would
    // hold the run for good. The pause set above is lifted again here.
    if (_dM->gameInform->event_datas[current_event_num].event_selects.empty()) {
        engine::log_error("show_event_panel: event " + std::to_string(current_event_num) + " has no choices");
        set_pause(false);
        return;
    }
    // -1 means that no choice is made yet. It has to be reset before refresh_event_panel, which
    // would otherwise open on the result of the previous event.
    current_select_event_num = -1;
    if (Player1* p1 = _player1.get()) p1->invincible_time += 1.2f;
    event_showing_ = true;
    fill_labels(event_panel.get());
    show_panel(event_panel, true);
    refresh_event_panel();
}

// Applies one choice per event: the first valid click stores its index, and the check for an index
// of 0 or more turns later clicks away.
void PlayManager::event_select_event(int m_target) {
    if (!event_showing_ || current_select_event_num >= 0 || !_dM->gameInform) return;
    const GameInform& game = *_dM->gameInform;
    const EventData& event = game.event_datas[current_event_num];
    if (m_target < 0 || m_target >= static_cast<int>(event.event_selects.size())) return;
    current_select_event_num = m_target;
    play_fx(&AudioClips::ui_click);
    // The event stores row numbers, not the choices themselves. With event_selects {4, 9}, button
    // 1 leads to row 9, and the same 9 picks the button's text and the result text.
    const int s = event.event_selects[m_target];
    const EventSelectData* choice = row(game.event_select_datas, s);
    // A missing row gives no results, but the choice still counts as made, so the panel moves on
    // to its result face and can be closed.
    if (!choice) {
        engine::log_error("event_select_event: no event_select_datas row " + std::to_string(s));
    } else {
        const auto& results = choice->result_options;
        if (static_cast<int>(results.size()) > max_event_results)
            engine::log_error("event_select_event: choice " + std::to_string(s) + " has " +
                              std::to_string(results.size()) + " results, the first 5 count");
        // The cap also bounds i as an index into latest_random_index, where each result keeps its
        // pick.
        const int n = std::min(static_cast<int>(results.size()), max_event_results);
        for (int i = 0; i < n; ++i) apply_event_result(i, results[i]);
        // Done once after the loop, so artifacts and buffs added by all the results are counted
        // together.
        if (Player1* p1 = _player1.get()) p1->refreshBuff();
    }
    refresh_event_panel();
}

// Carries out one result of the chosen row. m_option is its position in that row, and
// event_result_line must be called with the same position to find the pick.
void PlayManager::apply_event_result(int m_option, const IdAmount& m_result) {
    Player1Data& snap = p1_data();
    Player1* p1 = _player1.get();
    // Cleared first, so a result that finds nothing to draw does not show the pick of an earlier
    // event.
    latest_random_index[m_option] = -1;
    switch (m_result.id) {
        case ITEM_OPTION_ID::HEAL_NOW:
            if (p1) {
                // The amount in the table is not used here: a robot with max_hp 200 is given a
                // heal of 100.
                p1->healing_event(p1->max_hp * 0.5f);
                p1->refreshHP();
            }
            return;
        case ITEM_OPTION_ID::RANDOM_CHIPSET_LEVELUP: {
            const std::vector<int> candidates = get_placed_chipset_list();
            if (candidates.empty()) {
                engine::log_message("event: every placed chipset is at its top level, none is raised");
                return;
            }
            const int id = candidates[engine::random().range(0, static_cast<int>(candidates.size()))];
            latest_random_index[m_option] = id;
            // Beyond the top level the chipset's level rows run out.
            snap.chipset_level[id] = std::min(snap.chipset_level[id] + m_result.amount, MAX_CHIPSET_LEVEL);
            const auto& table = _dM->gameInform->player1_level_exp;
            // The experience is replaced, not added to, by the table entry for the level read
            // after the raise. The index stops at the last row, so a level past the table reuses
            // that row.
            snap.exp = table[std::min(getLevel(), static_cast<int>(table.size()) - 1)];
            refreshEXP();
            if (p1) p1->refreshWeapon();
            return;
        }
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_COPY: {
            if (snap.artifact_list.empty()) {
                engine::log_message("event: no artifact to copy");
                return;
            }
            // Draws a position in the list, not a distinct artifact: in {3, 3, 7} artifact 3 fills
            // two of the three positions.
            const int a =
                snap.artifact_list[engine::random().range(0, static_cast<int>(snap.artifact_list.size()))];
            latest_random_index[m_option] = a;
            snap.artifact_list.push_back(a);
            return;
        }
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_GET: {
            const int rows = static_cast<int>(_dM->artifactInformData.artifacts.size());
            if (rows == 0) {
                engine::log_error("event: the artifact table is empty, no artifact is given");
                return;
            }
            // Draws from the whole table, so an artifact already carried can come up again.
            const int a = engine::random().range(0, rows);
            latest_random_index[m_option] = a;
            snap.artifact_list.push_back(a);
            return;
        }
        case ITEM_OPTION_ID::MEDIKIT_MAKE: {
            // The children of event_medi_ptr mark the places, one medikit for each. Without a
            // robot points is null and the loop does not run.
            engine::GameObject* points = p1 ? p1->event_medi_ptr.get() : nullptr;
            for (std::size_t i = 0; points && i < points->child_count(); ++i) {
                const engine::Vec3 at = points->child(i).transform().position();
                if (ObjHandle medi = get_medi_obj(0)) medi->transform().set_position(at);
            }
            return;
        }
        default:
            if (m_result.id < 0 || m_result.id > ITEM_OPTION_ID::RUBY_ADD) {
                engine::log_error("event: result option " + std::to_string(m_result.id) + " is out of range");
                return;
            }
            // Other options within the range take no effect here; they are stored with their
            // amount, and the caller's refreshBuff follows.
            snap.event_buff_list.push_back(m_result);
    }
}

// Builds the text for one applied result from the pick stored at the same position. An empty
// string means that there is nothing to tell, and the caller drops the line.
std::string PlayManager::event_result_line(int m_option, const IdAmount& m_result) const {
    const auto& texts = _dM->uILanguageData;
    const int picked = latest_random_index[m_option];
    switch (m_result.id) {
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_GET:
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_COPY:
            if (picked < 0) return {};
            return format_text(text_entry(texts.item_option_content, m_result.id),
                               {text_entry(texts.artifact_name, picked)});
        case ITEM_OPTION_ID::RANDOM_CHIPSET_LEVELUP:
            if (picked < 0) return {};
            return format_text(
                text_entry(texts.item_option_content, m_result.id),
                {text_entry(texts.chipset_name, picked), signed_amount(static_cast<float>(m_result.amount))});
        default:
            // The same range as in apply_event_result, so an option refused there gets no line
            // here.
            if (m_result.id < 0 || m_result.id > ITEM_OPTION_ID::RUBY_ADD) return {};
            return option_line(text_entry(texts.item_option_content, m_result.id),
                               static_cast<float>(m_result.amount));
    }
}

// Draws the panel from current_event_num and current_select_event_num alone, so it can be called
// again after any change to them. It expects current_event_num to be a valid row.
void PlayManager::refresh_event_panel() {
    auto* view = event_view(event_panel);
    if (!view || !_dM->gameInform) return;
    const GameInform& game = *_dM->gameInform;
    const auto& texts = _dM->uILanguageData;
    const int e = current_event_num;
    const EventData& event = game.event_datas[e];
    if (auto* pic = view->picture.get()) pic->set_sprite(event_image_sprite(e));
    set_text(view->title_text, text_entry(texts.event_title, e));
    const bool choosing = current_select_event_num < 0;
    set_shown(view->choice_view, choosing);
    set_shown(view->result_view, !choosing);
    if (choosing) {
        set_text(view->content_text, text_entry(texts.event_content, e));
        const int count = static_cast<int>(event.event_selects.size());
        // Choices beyond the last button are logged and cannot be picked from the panel.
        if (count > static_cast<int>(view->choice_btns.size()))
            engine::log_error("event " + std::to_string(e) + " has " + std::to_string(count) +
                              " choices, the panel shows " + std::to_string(view->choice_btns.size()));
        for (int j = 0; j < static_cast<int>(view->choice_btns.size()); ++j) {
            engine::GameObject* btn = view->choice_btns[j].get();
            if (!btn) continue;
            // Buttons are switched both ways, since the panel is reused: after an event with 3
            // choices, one with 2 must hide the third button.
            btn->set_active(j < count);
            if (j >= count) continue;
            if (auto* label = btn->find("label"); label && label->get_component<engine::Text>())
                label->get_component<engine::Text>()->set_text(
                    text_entry(texts.event_select_text, event.event_selects[j]));
        }
        return;
    }
    const int s = event.event_selects[current_select_event_num];
    set_text(view->result_text, text_entry(texts.event_select_result, s));
    std::string lines;
    if (const EventSelectData* choice = row(game.event_select_datas, s)) {
        // The same cap as when the results were applied, so i still matches the slots filled in
        // latest_random_index.
        const int n = std::min(static_cast<int>(choice->result_options.size()), max_event_results);
        for (int i = 0; i < n; ++i) {
            const std::string line = event_result_line(i, choice->result_options[i]);
            if (line.empty()) continue;
            // The break goes in front of a line that follows another, so skipped results leave no
            // blank lines.
            if (!lines.empty()) lines += "\n";
            lines += line;
        }
    }
    set_text(view->result_lines, lines);
}

void PlayManager::hide_event_panel() {
    // Refuses to close before a choice is made, so an event cannot be skipped by a click or a key.
    if (!event_showing_ || current_select_event_num < 0) return;
    event_showing_ = false;
    show_panel(event_panel, false);
    set_pause(false);
}

}  // namespace chipstorm
