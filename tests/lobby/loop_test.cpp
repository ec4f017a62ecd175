// The whole loop on the real game scene: start-up, the home tab's PLAY, the bot
// playing, the end of the run and the way back to the lobby with the record kept.

#include <functional>

#include "battle/battle_end_panels.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "data/identifiers.hpp"
#include "lobby/loop_bot.hpp"
#include "lobby/reveal_panel.hpp"
#include "lobby_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Loop : public LobbyScene {
protected:
    // A phone held upright.
    Loop() { app.input().set_screen_size({1080, 1920}); }

    PlayManager& play() { return *lobby->pM; }
    PlayerData& record() { return lobby->dM->myPlayerData; }

    // Frames with the bot at the controls until m_done holds; false after m_max_seconds.
    bool bot_until(LoopBot& m_bot, const std::function<bool()>& m_done, float m_max_seconds) {
        for (int f = 0; f < static_cast<int>(m_max_seconds / kFrame); ++f) {
            if (m_done()) return true;
            m_bot.begin_frame(app.input());
            app.step_frames(1, kFrame);
        }
        return m_done();
    }
    bool in_lobby() { return !play().player1_obj && shown("Canvas/mainPanel") && !shown("Canvas/playPanel"); }
};

TEST_F(Loop, FromAnEmptyStoreTheBotClearsChapterOneAndTheLobbyKeepsThePayout) {
    start();
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_home/play_btn"));
    const int datachip_before = record().datachip;
    const int ruby_before = record().ruby;
    LoopBotPolicy watch;
    watch.play = false;
    LoopBot bot(app.scene());

    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/mainPanel/pages/page_home/play_btn");
    EXPECT_EQ(record().battery, 40);
    EXPECT_TRUE(shown("playWorldObj"));
    EXPECT_FALSE(shown("Canvas/mainPanel"));
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::PLAY_CHAPTER_CNT], 1);

    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/chapter_clear_panel"); }, 1200));
    EXPECT_TRUE(play().clear_flag);
    EXPECT_EQ(record().chapter_opened[0], 9);
    EXPECT_EQ(record().chapter_opened[1], 1);
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::CLEAR_CHAPTER_CNT], 1);
    bot.policy = watch;
    // The clear sequence ends with the collect button.
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/chapter_clear_panel/frame/button_row"); }, 30));
    const int datachip = play().got_datachip;
    const int ruby = play().got_ruby;
    EXPECT_GT(datachip, 0);
    EXPECT_EQ(text("Canvas/playPanel/chapter_clear_panel/frame/datachip_line/amount"),
              "+" + std::to_string(datachip));

    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/canvasTr/new_chapter_panel"); }, 10));
    EXPECT_EQ(record().datachip, datachip_before + datachip);
    EXPECT_EQ(record().ruby, ruby_before + ruby);
    EXPECT_EQ(record().current_chapter, 1);
    EXPECT_EQ(record().chipset_grade[10], 0);
    EXPECT_FALSE(shown("playWorldObj"));
    // The chain: next chapter, then the new chipset; each shown once.
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/canvasTr/new_chipset_panel"); }, 10));
    EXPECT_EQ(lobby->new_chapter, -1);
    ASSERT_TRUE(bot_until(
        bot, [&] { return in_lobby() && !shown("Canvas/canvasTr/new_chipset_panel"); }, 10));
    app.step_seconds(2);
    EXPECT_FALSE(shown("Canvas/canvasTr/new_chapter_panel"));
    EXPECT_FALSE(shown("Canvas/canvasTr/new_chipset_panel"));

    // Saved: the stored record holds what the run paid and opened, and no run to resume.
    const auto saved = stored();
    ASSERT_TRUE(saved);
    const PlayerData back = engine::Json::parse(*saved).get<PlayerData>();
    EXPECT_EQ(back.datachip, datachip_before + datachip);
    EXPECT_EQ(back.chapter_opened[1], 1);
    EXPECT_EQ(back.player1_data.current_wave, 0);
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_home/chapter_header"), "Chapter 2");
    // Nothing of the run is left in the world: no robot, no monsters, pools idle.
    EXPECT_TRUE(play()._eS->spawned_enemy.empty());
    EXPECT_TRUE(play().boss_obj.empty());
}

}  // namespace
}  // namespace chipstorm::lobby_test
