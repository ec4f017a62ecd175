#include "lobby/lobby_battle_seam.hpp"

#include "lobby/murvane_manager.hpp"
#include "platform/base/log.hpp"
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

void battle_revive_event(PlayManager& m_play) {
    (void)m_play;
    engine::log_message("revive_event: the revival screen is not built yet");
}

void battle_retire_event(PlayManager& m_play) {
    (void)m_play;
    engine::log_message("retire_event: the revival screen is not built yet");
}

void battle_get_result_reward(PlayManager& m_play, bool m_boosted) {
    (void)m_play;
    engine::log_message(m_boosted ? "get_result_reward2x: the result screen is not built yet"
                                  : "get_result_reward: the result screen is not built yet");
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
