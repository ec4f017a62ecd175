// The pop-ups every screen uses, the in-battle banners and the quit screen.
#include <string>

#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// The alert screen's message sits on child 1, then child 0 of that.
engine::Text* alert_text(engine::GameObject* m_panel) {
    // A missing panel or one with fewer than two children gives nullptr, and the caller then
    // leaves the old text alone. If child 1 has no children of its own, the Text is looked for on
    // child 1 itself.
    if (!m_panel || m_panel->child_count() < 2) return nullptr;
    auto& holder = m_panel->child(1);
    if (holder.child_count() < 1) return holder.get_component<engine::Text>();
    return holder.child(0).get_component<engine::Text>();
}

}  // namespace

void MurvaneManager::show_alert(const std::string& m_msg) {
    if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.click_positive);
    if (auto* text = alert_text(alertPanel.get())) text->set_text(m_msg);
    set_shown(alertPanel, true);
}

void MurvaneManager::show_info(const std::string& m_title, const std::string& m_content) {
    if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.ui_click);
    set_text(info_title_text, m_title);
    set_text(info_content_text, m_content);
    set_shown(infoPanel, true);
}

void MurvaneManager::hide_alert() {
    set_shown(alertPanel, false);
}

void MurvaneManager::hide_info() {
    set_shown(infoPanel, false);
}

void MurvaneManager::show_alert_play(const std::string& m_msg) {
    set_text(alert_inplay_text, m_msg);
    show_banner_for(alert_inplay_Panel, alert_banner_seconds, alert_hide_routine);
}

// The boss challenge is tested first, then the epic flag, and the plain chapter is what remains.
// Chapter and epic are stored from 0 and shown from 1: current_chapter 2 puts "3" in the title,
// while the subtitle is entry 2 of chapter_title.
void MurvaneManager::show_title_play() {
    const auto& texts = dM->uILanguageData;
    const auto* play = pM.get();
    const int chapter = dM->myPlayerData.current_chapter;
    const int epic = dM->myPlayerData.current_epic;
    std::string title;
    std::string subtitle;
    if (play && play->boss_chalenge_flag) {
        title = "BOSS.CHALENGE";
        subtitle = current_bc_index == 0 ? "HARD" : current_bc_index == 1 ? "NIGHTMARE" : "HELL";
    } else if (dM->myPlayerData.epic_flag) {
        title = format_text(text_entry(texts.ui2_script, 65), {std::to_string(epic + 1)});
        // The epic subtitles start at entry 70 of ui2_script, so epic 2 reads entry 72.
        subtitle = text_entry(texts.ui2_script, 70 + epic);
    } else {
        title = format_text(text_entry(texts.ui_script, 0), {std::to_string(chapter + 1)});
        subtitle = text_entry(texts.chapter_title, chapter);
    }
    set_text(title_inplay_text, title);
    set_text(subtitle_inplay_text, subtitle);
    // The banner announces the chapter and gets out of the way.
    show_banner_for(title_inplay_Panel, title_banner_seconds, title_hide_routine);
}

// Both in-battle banners come through here, each with its own slot for the routine that will hide
// it.
void MurvaneManager::show_banner_for(const LobbyObj& m_banner, float m_seconds,
                                     std::optional<engine::RoutineId>& m_hide) {
    set_shown(m_banner, true);
    // A countdown still running from an earlier call has to stop first, or it would hide the new
    // message before its own time is up.
    if (m_hide) stop_routine(*m_hide);
    // The routine gets the slot's address so that it can empty it at the end. The slot must
    // therefore outlive the wait.
    m_hide = start_routine(hide_banner(m_banner, m_seconds, &m_hide));
}

// The banner handle is taken by value because the routine goes on after show_banner_for has
// returned, when a reference to its argument might no longer hold.
engine::Routine MurvaneManager::hide_banner(LobbyObj m_banner, float m_seconds,
                                            std::optional<engine::RoutineId>* m_hide) {
    co_await engine::wait_seconds(m_seconds);
    set_shown(m_banner, false);
    // An empty slot tells show_banner_for that no countdown is left to stop.
    m_hide->reset();
}

void MurvaneManager::show_quit_panel() {
    set_shown(quit_panel, true);
}

void MurvaneManager::hide_quit_panel() {
    set_shown(quit_panel, false);
}

void MurvaneManager::quit_yes_btn() {
    // Every change was saved when it was made.
    engine::log_message("quit");
    // Without a quit hook the button only writes the log line.
    if (dM && dM->hooks.quit) dM->hooks.quit();
}

}  // namespace chipstorm
