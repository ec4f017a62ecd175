#include "lobby/lobby_battle_seam.hpp"

#include "battle/run_end_rules.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "platform/core/game_object.hpp"

namespace chipstorm {

void LobbyBattleSeam::show_title_play() {
    lobby_.show_title_play();
}

ObjHandle LobbyBattleSeam::playWorldObj() {
    return lobby_.playWorldObj;
}

void LobbyBattleSeam::clear_reveal_markers() {
    lobby_.new_chapter = -1;
    lobby_.new_chipset = -1;
    lobby_.new_drone = -1;
}

int LobbyBattleSeam::current_bc_index() const {
    return lobby_.current_bc_index;
}

void LobbyBattleSeam::change_datachip(int m_amount) {
    lobby_.change_datachip(m_amount);
}

void LobbyBattleSeam::change_ruby(int m_amount) {
    lobby_.change_ruby(m_amount);
}

void LobbyBattleSeam::show_alert(const std::string& m_msg) {
    lobby_.show_alert(m_msg);
}

void LobbyBattleSeam::save_data_server() {
    lobby_.save_data_server();
}

// The battle's interface goes with the battle world.
void LobbyBattleSeam::show_main_panel(int m_in_state) {
    set_shown(lobby_.playPanel, false);
    lobby_.show_main_panel(m_in_state);
}

void LobbyBattleSeam::ShowRewardAd(int m_ads_gubun) {
    if (auto* ads = lobby_.applovinM.get()) ads->ShowRewardAd(m_ads_gubun);
}

void LobbyBattleSeam::queue_reveals(const FirstClearReveals& m_reveals) {
    const std::pair<int, int MurvaneManager::*> markers[] = {
        {m_reveals.new_chapter, &MurvaneManager::new_chapter},
        {m_reveals.new_chipset, &MurvaneManager::new_chipset},
        {m_reveals.new_drone, &MurvaneManager::new_drone},
        {m_reveals.new_content, &MurvaneManager::new_content},
        {m_reveals.new_epic, &MurvaneManager::new_epic}};
    for (const auto& [value, marker] : markers)
        if (value >= 0) lobby_.*marker = value;
}

std::string LobbyBattleSeam::signed_in_user() const {
    const auto* firebase = lobby_.firebaseM.get();
    return firebase && firebase->signed_in() ? firebase->user_id() : std::string();
}

void battle_revive_event(PlayManager& m_play) {
    m_play.revive_event();
}

void battle_retire_event(PlayManager& m_play) {
    m_play.retire_event();
}

void battle_get_result_reward(PlayManager& m_play, bool m_boosted) {
    if (m_boosted) {
        m_play.get_result_reward2x();
    } else {
        m_play.get_result_reward();
    }
}

// Both the back key and going to the background come here. The battle's time
// stops with the screen; closing it resumes unless a level-up offer still waits.
void battle_showPausePanel(PlayManager& m_play, engine::GameObject* m_pause_panel) {
    m_play.set_pause(true);
    if (m_pause_panel) m_pause_panel->set_active(true);
}

void battle_toggle_pause(PlayManager& m_play, engine::GameObject* m_pause_panel) {
    if (m_pause_panel && m_pause_panel->active_self()) {
        m_pause_panel->set_active(false);
        const engine::GameObject* levelup = m_play.levelupSelectPanel.get();
        if (!levelup || !levelup->active_self()) m_play.set_pause(false);
    } else {
        battle_showPausePanel(m_play, m_pause_panel);
    }
}

}  // namespace chipstorm
