// The lobby's way into the battle's pause: the back key during a run stops the
// battle's time with the pause screen, and the second press resumes it unless
// a level-up offer still waits.

#include "battle/play_manager.hpp"
#include "lobby_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class BattlePause : public LobbyScene {
protected:
    void SetUp() override {
        start_in_lobby();
        lobby->hide_main_panel();
        set_shown(lobby->playPanel, true);
        lobby->pM->play_flag = true;
    }
};

TEST_F(BattlePause, BackKeyStopsAndResumesTheBattleTime) {
    app.press_back();
    EXPECT_TRUE(shown("Canvas/playPanel/pause_panel"));
    EXPECT_TRUE(lobby->pM->pause_flag);
    EXPECT_EQ(app.time().time_scale(), 0.0f);

    app.press_back();
    EXPECT_FALSE(shown("Canvas/playPanel/pause_panel"));
    EXPECT_FALSE(lobby->pM->pause_flag);
    EXPECT_EQ(app.time().time_scale(), 1.0f);
}

TEST_F(BattlePause, ClosingThePauseKeepsAWaitingLevelUpFrozen) {
    engine::GameObject& offer = app.scene().create_object("levelup_offer");
    lobby->pM->levelupSelectPanel = offer.handle();
    lobby->pM->set_pause(true);
    app.press_back();
    app.press_back();
    EXPECT_FALSE(shown("Canvas/playPanel/pause_panel"));
    EXPECT_TRUE(lobby->pM->pause_flag);
    EXPECT_EQ(app.time().time_scale(), 0.0f);
}

}  // namespace
}  // namespace chipstorm::lobby_test
