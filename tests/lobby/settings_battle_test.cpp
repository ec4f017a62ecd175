// What the settings switches do to the very next battle frame: a run started
// from the home tab after the switches were flipped in the settings tab.

#include "battle/play_manager.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "lobby/settings_scene.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/combat_text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm::lobby_test {
namespace {

// Flips switches in the settings tab of a live lobby, starts a run from the home tab and reads
// what the next hit, the joystick and the audio sources do. The order matters: open() builds the
// lobby and leaves the settings tab showing, the switches are clicked there, and only then does
// play() leave for the home tab. play() waits for the robot to appear and clears its invincibility
// and dodge, so the hit that follows must land.
class SettingsBattle : public SettingsScene {
protected:
    // From the lobby's home tab into a run, the robot on the field.
    Player1& play() {
        EXPECT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/bottom_bar/tab_home"));
        EXPECT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/pages/page_home/play_btn"));
        for (int f = 0; f < 600 && !lobby->pM->_player1; ++f) app.step_frames(1);
        app.step_seconds(0.5f);
        lobby->pM->set_pause(false);
        auto* robot = lobby->pM->_player1.get();
        robot->invincible_time = 0;
        robot->dodge_rate = 0;
        return *robot;
    }
    std::size_t floating_texts() {
        auto* texts = app.scene().system<engine::CombatText>();
        return texts ? texts->texts().size() : 0;
    }
};

TEST_F(SettingsBattle, DamageNumbersOffShowNoNumberOnTheNextHit) {
    for (const bool numbers_on : {true, false}) {
        SCOPED_TRACE(numbers_on);
        app.scene().clear();
        open();
        if (!numbers_on) ASSERT_TRUE(click("status_btn"));
        Player1& robot = play();
        // Numbers already on the field are counted first, so only a rise caused by this hit can
        // satisfy the comparison below.
        const std::size_t before = floating_texts();
        ASSERT_EQ(robot.dmg_event(5, 0, false, 0), 1);
        app.step_frames(1);
        EXPECT_EQ(floating_texts() > before, numbers_on);
    }
}

TEST_F(SettingsBattle, JoystickModeAndMusicCarryIntoTheRun) {
    open();
    ASSERT_TRUE(click("vpad_btn"));   // 1 -> 2, fixed
    ASSERT_TRUE(click("music_btn"));  // off
    Player1& robot = play();
    auto* movement = robot.game_object().get_component<Player1Movement>();
    ASSERT_NE(movement, nullptr);
    ASSERT_TRUE(movement->variableJoystick);
    EXPECT_EQ(movement->variableJoystick->mode(), engine::JoystickMode::fixed);
    EXPECT_TRUE(movement->variableJoystick->shown());  // a fixed stick is up before any touch
    EXPECT_TRUE(SoundManager::Instance()->BGM->mute());
    EXPECT_FALSE(SoundManager::Instance()->au_fx->mute());
}

TEST_F(SettingsBattle, ScreenShakeOffKeepsTheCameraStillOnAHit) {
    // The shake option lives in the settings file, which clearing the scene does not remove, so
    // the pass with the shake on has to come first. In the other order its open() would load the
    // stored "off" and the camera would stay still.
    for (const bool shake_on : {true, false}) {
        SCOPED_TRACE(shake_on);
        app.scene().clear();
        open();
        if (!shake_on) ASSERT_TRUE(click("shake_btn"));
        Player1& robot = play();
        auto* camera = engine::Camera2D::find_main(app.scene());
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(robot.dmg_event(5, 0, false, 0), 1);
        app.step_frames(2);
        EXPECT_EQ(camera->shake_offset() != engine::Vec2{}, shake_on);
    }
}

}  // namespace
}  // namespace chipstorm::lobby_test
