#pragma once
// Where the lobby and the battle manager meet. The battle manager sees the
// lobby only as a BattleLobby; the lobby's back key reaches the end-of-run
// screens through the functions below.

#include "battle/play_manager.hpp"

namespace chipstorm {

class MurvaneManager;

class LobbyBattleSeam : public BattleLobby {
public:
    explicit LobbyBattleSeam(MurvaneManager& m_lobby) : lobby_(m_lobby) {}
    void show_title_play() override;
    ObjHandle playWorldObj() override;
    void clear_reveal_markers() override;
    [[nodiscard]] int current_bc_index() const override;
    void change_datachip(int m_amount) override;
    void change_ruby(int m_amount) override;
    void show_alert(const std::string& m_msg) override;
    void save_data_server() override;
    void show_main_panel(int m_in_state) override;
    void ShowRewardAd(int m_ads_gubun) override;
    void queue_reveals(const FirstClearReveals& m_reveals) override;
    [[nodiscard]] std::string signed_in_user() const override;
    void show_alert_play(const std::string& m_msg) override;
    void show_play_panel(bool m_shown) override;

private:
    MurvaneManager& lobby_;
};

// The battle's panels join the lobby's canvas under its pop-ups: the offers beside the
// battle interface (they hide it), the pause panel and the artifact detail inside it in
// the place of the placeholder, under the give-up prompt.
void adopt_battle_panels(MurvaneManager& m_lobby, PlayManager& m_play);

// The revival offer: revive at once, or give the run up.
void battle_revive_event(PlayManager& m_play);
void battle_retire_event(PlayManager& m_play);
// Collect the result's reward, boosted (VIP) or plain.
void battle_get_result_reward(PlayManager& m_play, bool m_boosted);
// The battle's pause panel: open it, or close it when it is open (the lobby's own
// placeholder only when the battle has no panel).
void battle_toggle_pause(PlayManager& m_play, engine::GameObject* m_pause_panel);
void battle_showPausePanel(PlayManager& m_play, engine::GameObject* m_pause_panel);

}  // namespace chipstorm
