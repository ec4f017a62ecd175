#pragma once
// The real game scene with the loop bot at the controls and the robot kept standing, so a run
// lasts as long as a test needs to watch it.

#include <functional>

#include "battle/play_manager.hpp"
#include "lobby/loop_bot.hpp"
#include "lobby_scene.hpp"

namespace chipstorm::lobby_test {

class StandingBotScene : public LobbyScene {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    StandingBotScene() { app.input().set_screen_size({1080, 1920}); }

    PlayManager& play() { return *lobby->pM; }

    // Frames with the bot playing until m_done holds (or m_max_seconds pass); m_each runs
    // after every frame.
    bool bot_until(LoopBot& m_bot, const std::function<bool()>& m_done, float m_max_seconds,
                   const std::function<void()>& m_each = {}) {
        for (int f = 0; f < static_cast<int>(m_max_seconds / kFrame); ++f) {
            if (m_done()) return true;
            if (play().player1_obj) lobby->dM->myPlayerData.player1_data.current_hp = 1e6f;
            m_bot.begin_frame(app.input());
            app.step_frames(1, kFrame);
            if (m_each) m_each();
        }
        return m_done();
    }

    // Starts the game on m_record and lets the bot tap PLAY on the home tab; the run is on
    // when it returns (call it under ASSERT_NO_FATAL_FAILURE).
    void start_run(const PlayerData& m_record) {
        seed(m_record);
        start();
        ASSERT_TRUE(bot_until(
            bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
        EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/mainPanel/pages/page_home/play_btn");
    }

    LoopBot bot{app.scene()};
};

}  // namespace chipstorm::lobby_test
