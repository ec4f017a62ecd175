#include "lobby/lobby_battle_seam.hpp"

#include "battle/run_end_rules.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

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
    // A banner still up when the run ended must not greet the next one.
    set_shown(lobby_.alert_inplay_Panel, false);
    set_shown(lobby_.title_inplay_Panel, false);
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

void LobbyBattleSeam::show_alert_play(const std::string& m_msg) {
    lobby_.show_alert_play(m_msg);
}

void LobbyBattleSeam::show_play_panel(bool m_shown) {
    set_shown(lobby_.playPanel, m_shown);
}

void adopt_battle_panels(MurvaneManager& m_lobby, PlayManager& m_play) {
    engine::GameObject* play_panel = m_lobby.playPanel.get();
    if (!play_panel || !play_panel->parent() || !m_play.pausePanel) return;
    const auto move = [](ObjHandle& m_panel, engine::GameObject& m_parent, std::size_t& m_at) {
        if (!m_panel) return;
        m_panel->set_parent(&m_parent, false);
        m_panel->set_sibling_index(m_at++);
    };
    // The offers hide the battle interface (and its stick) while they are open, so they sit beside it.
    std::size_t at = play_panel->sibling_index() + 1;
    for (ObjHandle* offer : {&m_play.levelupSelectPanel, &m_play.new_artifact_panel, &m_play.event_panel})
        move(*offer, *play_panel->parent(), at);
    // Last in the battle interface, over its banners; the details and the give-up prompt they
    // open come after them.
    at = play_panel->child_count();
    move(m_play.pausePanel, *play_panel, at);
    move(m_play.artifact_detail_panel, *play_panel, at);
    for (LobbyObj* above :
         {&m_lobby.chipsetInformPlayPanel, &m_lobby.droneInformPlayPanel, &m_lobby.playQuitPanel})
        if (auto* obj = above->get(); obj && obj->parent() == play_panel)
            obj->set_sibling_index(play_panel->child_count() - 1);
    for (LobbyObj* stand_in : {&m_lobby.pausePanel, &m_lobby.artifactInformPanel})
        if (auto* obj = stand_in->get()) obj->scene().destroy(*obj);
    m_lobby.pausePanel = m_play.pausePanel;
    m_lobby.artifactInformPanel = m_play.artifact_detail_panel;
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

// Both the back key and going to the background come here. Closing the pause panel
// resumes unless a level-up offer, event or artifact offer still waits.
void battle_showPausePanel(PlayManager& m_play, engine::GameObject* m_pause_panel) {
    // An offer already holds the battle and lies over the pause panel, which would open
    // unseen beneath it and stay up, stale, over the running battle once the offer is taken.
    if (m_play.levelup_shown() || m_play.event_shown() || m_play.artifact_offer_shown()) return;
    if (!m_play.pausePanel && m_pause_panel) m_pause_panel->set_active(true);
    m_play.showPausePanel();
}

void battle_toggle_pause(PlayManager& m_play, engine::GameObject* m_pause_panel) {
    if (m_play.detail_shown()) {
        m_play.hide_artifact_detail();
    } else if (m_play.pause_shown()) {
        if (!m_play.pausePanel && m_pause_panel) m_pause_panel->set_active(false);
        m_play.hidePausePanel();
    } else {
        battle_showPausePanel(m_play, m_pause_panel);
    }
}

}  // namespace chipstorm
