// A run started from the home tab, as the window plays it: the battle's sounds
// and music, and going to the background freezing it behind the pause screen.

#include <set>

#include "battle/play_manager.hpp"
#include "lobby_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class LobbyBattle : public LobbyScene {
protected:
    void SetUp() override {
        app.input().set_screen_size({540.0f, 960.0f});
        start_in_lobby();
        ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/pages/page_home/play_btn"));
        for (int f = 0; f < 600 && !lobby->pM->_player1; ++f) app.step_frames(1);
        ASSERT_TRUE(lobby->pM->_player1);
        lobby->pM->set_pause(false);  // past the chapter's opening choices, if any
    }

    [[nodiscard]] std::set<std::string> clips_played() const {
        std::set<std::string> clips;
        for (const auto& e : audio.events())
            if (e.kind == engine::AudioEvent::Kind::one_shot || e.kind == engine::AudioEvent::Kind::play)
                clips.insert(e.clip);
        return clips;
    }
};

TEST_F(LobbyBattle, TheRunPlaysItsSoundsAndMusic) {
    audio.clear_events();
    app.press_key(engine::Key::d);
    app.step_seconds(15.0f);
    app.release_key(engine::Key::d);
    const auto clips = clips_played();
    const int chapter = lobby->dM->myPlayerData.current_chapter;
    const std::string track = "field_" + std::to_string(lobby->dM->gameInform->chapter_bgm_index[chapter]);
    for (const std::string& clip : {std::string("basic_gun"), std::string("bernard_footstep"), track})
        EXPECT_TRUE(clips.contains(clip)) << clip;
}

TEST_F(LobbyBattle, GoingToTheBackgroundFreezesTheRunBehindThePauseScreen) {
    app.step_seconds(1.0f);
    app.pause_app();
    app.step_frames(1);
    EXPECT_TRUE(shown("Canvas/playPanel/pause_panel"));
    EXPECT_EQ(app.time().time_scale(), 0.0f);
    const double battle_time = app.time().time();
    app.resume_app();
    app.step_seconds(2.0f);
    EXPECT_EQ(app.time().time(), battle_time) << "still paused after coming back";

    app.press_back();  // the back key closes the pause screen and plays on
    EXPECT_FALSE(shown("Canvas/playPanel/pause_panel"));
    EXPECT_EQ(app.time().time_scale(), 1.0f);
}

}  // namespace
}  // namespace chipstorm::lobby_test
