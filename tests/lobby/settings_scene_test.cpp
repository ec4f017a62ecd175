// The settings tab on the real lobby: every switch changes the record and what
// the battle will use at once, is saved at once and survives a restart; the
// comfort options live in their own file beside the record.

#include <fstream>

#include "lobby/settings_scene.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/device.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text_scale.hpp"
#include "presentation/accessibility_settings.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm::lobby_test {
namespace {

// Drives the settings tab through its buttons and checks a change where it matters: the live
// value, the label or sprite, the object that uses it and the file on disk. The tests begin with
// open(), which builds the lobby and sets the pointer the other helpers go through, so a file or
// record that must be there at start is prepared before it. Two tables feed the parameterised
// tests: SwitchCase holds flags of the player record, ComfortCase holds options of the separate
// settings file.
struct SwitchCase {
    const char* name;
    const char* button;
    bool PlayerData::*flag;
    int on_entry;  // ui_script; off is the next entry
};

class Switches : public SettingsScene, public ::testing::WithParamInterface<SwitchCase> {};

// The flag is a pointer to member, so the same body can read it from the live record and from one
// parsed out of the save. The test relies on the flags being on by default, since returning() does
// not set them.
TEST_P(Switches, FlipTheRecordRedrawSaveAtOnceAndSurviveARestart) {
    const auto& c = GetParam();
    open();
    EXPECT_TRUE(record().*c.flag);
    EXPECT_EQ(text(page + c.button + "/label"), texts().ui_script[c.on_entry]);
    EXPECT_EQ(sprite(page + c.button), "ui/btn_cyan");

    ASSERT_TRUE(click(c.button));
    EXPECT_FALSE(record().*c.flag);
    // Labels sit in on/off pairs: music uses entries 7 and 8, sound 9 and 10, numbers 11 and 12.
    EXPECT_EQ(text(page + c.button + "/label"), texts().ui_script[c.on_entry + 1]);
    EXPECT_EQ(sprite(page + c.button), "ui/btn_grey");
    EXPECT_FALSE(stored_record().*c.flag);
    // This holds for the sound switch too, where the click being heard is the very one that turns
    // the effects off.
    EXPECT_EQ(fx_clips().back(), "ui_click");
}

// The lambda turns the name into the test's suffix, so names here must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Record, Switches,
                         ::testing::Values(SwitchCase{"music", "music_btn", &PlayerData::musicOn, 7},
                                           SwitchCase{"sound", "sound_btn", &PlayerData::soundOn, 9},
                                           SwitchCase{"numbers", "status_btn", &PlayerData::statusOn, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// One click on each button moves it off its default, then a second app is built over the same
// folder. Whatever that app shows can only have come from the files, and the checks look at the
// stick, the audio sources and the text scale as well as the loaded values.
TEST_F(SettingsScene, EverySwitchSurvivesARestart) {
    open();
    for (const char* button :
         {"music_btn", "sound_btn", "status_btn", "vpad_btn", "shake_btn", "text_size_btn"})
        ASSERT_TRUE(click(button)) << button;
    // The app is closed: its scene goes, the files stay.
    app.scene().destroy_immediate(lobby->game_object());
    // The manager went with its game object, so the fixture's pointer would dangle if it were
    // kept.
    lobby = nullptr;

    // The fixture prepares only its own app, so this one gets its audio, input system and prefab
    // library by hand. It must share the folder and the settings file path with the first, or it
    // would start from defaults.
    engine::HeadlessApp again(options(dir));
    engine::install_headless_audio(again.scene());
    engine::ui_input_system(again.scene());
    engine::PrefabLibrary library(game_registry(), again.resources());
    GameSceneOptions scene_options;
    scene_options.settings_file = settings_file();
    auto made = build_game_scene(again.scene(), library, std::move(scene_options));
    ASSERT_TRUE(made) << made.error().text();
    again.step_seconds(1.0f);
    auto* restarted = made.object()->get_component<MurvaneManager>();
    const auto& r = restarted->dM->myPlayerData;
    EXPECT_FALSE(r.musicOn);
    EXPECT_FALSE(r.soundOn);
    EXPECT_FALSE(r.statusOn);
    EXPECT_EQ(r.pad_type, 2);
    EXPECT_EQ(restarted->joystick->mode(), engine::JoystickMode::fixed);
    for (const char* source : {"BGM", "au_fx"}) {
        auto* obj = again.find(std::string(root) + "/SoundManager/" + source);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->get_component<engine::AudioSource>()->mute()) << source;
    }
    EXPECT_FALSE(again.scene().service<AccessibilitySettings>()->options().screen_shake);
    // One click takes the text size from 100 to 115, and the scale factor is that number divided
    // by 100.
    EXPECT_FLOAT_EQ(again.scene().service<engine::TextScale>()->factor, 1.15f);
}

// The two switches must stay independent. Both effect sources follow the sound switch, and turning
// the music back on at the end must not unmute them.
TEST_F(SettingsScene, MusicOffMutesOnlyTheMusicAndSoundOffTheEffects) {
    open();
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(click("music_btn"));
    EXPECT_TRUE(sound->BGM->mute());
    EXPECT_FALSE(sound->au_fx->mute());
    ASSERT_TRUE(click("sound_btn"));
    EXPECT_TRUE(sound->au_fx->mute());
    EXPECT_TRUE(sound->au_fx2->mute());
    ASSERT_TRUE(click("music_btn"));
    EXPECT_FALSE(sound->BGM->mute());
    EXPECT_TRUE(sound->au_fx->mute());
}

TEST_F(SettingsScene, JoystickModeCyclesAndReachesTheBattlesStick) {
    open();
    ASSERT_EQ(record().pad_type, 1);
    // Each row is the state after one more click, so the rows must stay in cycle order: from 1 the
    // pad type goes to 2, then 0, then back to 1. The labels do not follow the numbers: types 2, 0
    // and 1 use entries 56, 58 and 57.
    const struct {
        int pad;
        engine::JoystickMode mode;
        float opacity;
        int label;  // ui2_script
        const char* sprite;
    } steps[] = {{2, engine::JoystickMode::fixed, 0.77f, 56, "ui/btn_cyan"},
                 {0, engine::JoystickMode::floating_invisible, 0.0f, 58, "ui/btn_grey"},
                 {1, engine::JoystickMode::floating, 0.77f, 57, "ui/btn_cyan"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pad);
        ASSERT_TRUE(click("vpad_btn"));
        EXPECT_EQ(record().pad_type, s.pad);
        EXPECT_EQ(stick().mode(), s.mode);
        EXPECT_FLOAT_EQ(stick().opacity(), s.opacity);
        EXPECT_EQ(text(page + "vpad_btn/label"), texts().ui2_script[static_cast<std::size_t>(s.label)]);
        EXPECT_EQ(sprite(page + "vpad_btn"), s.sprite);
        EXPECT_EQ(stored_record().pad_type, s.pad);
    }
}

// No button is clicked here, so the fixed stick and its label can only come from the stored pad
// type being applied while the lobby starts.
TEST_F(SettingsScene, TheJoystickModeIsAppliedAgainAfterARestart) {
    PlayerData record = returning();
    record.pad_type = 2;
    open(record);
    EXPECT_EQ(stick().mode(), engine::JoystickMode::fixed);
    EXPECT_EQ(text(page + "vpad_btn/label"), texts().ui2_script[56]);
}

TEST_F(SettingsScene, AGuestSeesTheGoogleButtonOnlyAndTheGuestLine) {
    open();
    EXPECT_EQ(text(page + "account/provider/label"), "GUEST");
    EXPECT_EQ(sprite(page + "account/provider/icon"), "ui/icon_account_guest");
    EXPECT_TRUE(shown(page + "account/login_btns/google_btn"));
    EXPECT_FALSE(shown(page + "account/login_btns/apple_btn"));
    EXPECT_FALSE(shown(page + "account/signed_in"));
    EXPECT_FALSE(shown(page + "account/extra"));
    // A guest gets a fixed line here although the record does hold an id, "u-1234".
    EXPECT_EQ(text(page + "account/user_row/user_id"), texts().ui2_script[68]);
    EXPECT_EQ(text(page + "account/title"), texts().ui_script[5]);
    EXPECT_EQ(text(page + "version/label"), "VERSION : " + lobby->device().app_version());
    EXPECT_FALSE(shown(page + "version_ios"));

    // Without a sign-in service the attempt ends at once: the cover goes, the buttons work again.
    ASSERT_TRUE(click("account/login_btns/google_btn"));
    EXPECT_FALSE(lobby->inLogining);
    EXPECT_FALSE(shown("Canvas/loading_cloud_panel"));
}

TEST_F(SettingsScene, ASignedInUserShowsTheProviderAndSignsOut) {
    open();
    const struct {
        const char* provider;
        const char* label;
        const char* icon;
    } cases[] = {{"apple.com", "Apple", "ui/icon_account_apple"},
                 {"google.com", "GOOGLE", "ui/icon_account_google"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider);
        // Sign-in is imitated by writing the user and providers straight into the manager. Nothing
        // has told the panel about it, so it must be refreshed by hand before it is read.
        lobby->firebaseM->user = "uid-9";
        // "password" stands first so that a panel which simply took the first provider would fail.
        lobby->firebaseM->providers = {"password", c.provider};
        lobby->refresh_config_panel();
        EXPECT_EQ(text(page + "account/provider/label"), c.label);
        EXPECT_EQ(sprite(page + "account/provider/icon"), c.icon);
        EXPECT_TRUE(shown(page + "account/signed_in"));
        EXPECT_FALSE(shown(page + "account/login_btns"));
        EXPECT_EQ(text(page + "account/user_row/user_id"), format_text(texts().ui_script[6], {"uid-9"}));
    }
    ASSERT_TRUE(click("account/signed_in/logout_btn"));
    EXPECT_EQ(text(page + "account/provider/label"), "GUEST");
    EXPECT_EQ(record().user_id, "u-1234");  // the device record keeps its id
}

// The row shows the guest line at this point, so the copied text has to come from the record and
// not from the label.
TEST_F(SettingsScene, CopyPutsTheUserIdOnTheClipboard) {
    open();
    ASSERT_TRUE(click("account/user_row/copy_btn"));
    EXPECT_EQ(lobby->device().clipboard_text(), "u-1234");
    EXPECT_EQ(fx_clips().back(), "ui_click");
}

TEST_F(SettingsScene, RateUsOpensTheStorePageOnADesktop) {
    open();
    EXPECT_FALSE(shown(page + "review_btn"));
    EXPECT_FALSE(shown(page + "community_btn"));  // not a Korean device
    ASSERT_TRUE(click("store_btn"));
    ASSERT_EQ(lobby->device().opened_urls().size(), 1u);
    EXPECT_EQ(lobby->device().opened_urls()[0], lobby->configPanel->store_url);
    EXPECT_TRUE(record().did_review);
}

// The handler is called directly because its button is hidden on a desktop, as the test above
// shows. Both calls are made on one lobby, and only the first may log a start.
TEST_F(SettingsScene, TheInAppReviewRunsOnceUntilARestart) {
    open();
    engine::LogCapture log;
    lobby->config_reviewBtn();
    lobby->config_reviewBtn();
    int starts = 0;
    for (const auto& line : log.lines()) starts += line.text == "review start";
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(record().did_review);
}

// The value one click leaves differs by option, so each row states it: false for the shake, true
// for the reduced flash and the safe palette.
struct ComfortCase {
    const char* name;
    const char* button;
    int on_entry;  // ui3_obj entry shown once clicked
    bool AccessibilityOptions::*flag;
    bool after;
};

class Comfort : public SettingsScene, public ::testing::WithParamInterface<ComfortCase> {};

TEST_P(Comfort, ASwitchIsKeptInTheSettingsFileNotTheRecord) {
    const auto& c = GetParam();
    open();
    // The whole save is kept as text, so any trace of a comfort option in the record would show up
    // as a difference at the end.
    const std::string before = stored().value_or("");
    ASSERT_TRUE(click(c.button));
    EXPECT_EQ(text(page + c.button + "/label"), texts().ui3_obj[static_cast<std::size_t>(c.on_entry)]);
    const auto* settings = app.scene().service<AccessibilitySettings>();
    EXPECT_EQ(settings->options().*c.flag, c.after);
    // A second settings object built from the file proves that the value reached the disk and not
    // just the running service.
    EXPECT_EQ(AccessibilitySettings(settings_file()).options().*c.flag, c.after);
    EXPECT_EQ(stored().value_or(""), before);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Comfort,
    ::testing::Values(ComfortCase{"shake", "shake_btn", 32, &AccessibilityOptions::screen_shake, false},
                      ComfortCase{"flash", "flash_btn", 33, &AccessibilityOptions::reduce_flash, true},
                      ComfortCase{"palette", "palette_btn", 35, &AccessibilityOptions::safe_palette, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScene, TextSizeCyclesAndScalesEveryText) {
    open();
    const int sizes[] = {115, 130, 100};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sizes[i]);
        ASSERT_TRUE(click("text_size_btn"));
        EXPECT_EQ(app.scene().service<AccessibilitySettings>()->options().text_size, sizes[i]);
        EXPECT_FLOAT_EQ(app.scene().service<engine::TextScale>()->factor, sizes[i] / 100.0f);
        // The label entries start at 37 for 100 percent, one step behind the click order: clicks
        // 0, 1 and 2 give 115, 130 and 100 with entries 38, 39 and 37.
        EXPECT_EQ(text(page + "text_size_btn/label"),
                  texts().ui3_obj[static_cast<std::size_t>(37 + (i + 1) % 3)]);
    }
}

TEST_F(SettingsScene, SavedComfortOptionsAreAppliedAtStart) {
    {
        // The inner block closes the stream, which flushes the text to disk before open() reads
        // it.
        std::ofstream out(settings_file());
        out << R"({"screen_shake": false, "reduce_flash": true, "safe_palette": true, "text_size": 130})";
    }
    open();
    const auto& o = app.scene().service<AccessibilitySettings>()->options();
    EXPECT_FALSE(o.screen_shake);
    EXPECT_TRUE(o.reduce_flash);
    EXPECT_TRUE(o.safe_palette);
    EXPECT_FLOAT_EQ(app.scene().service<engine::TextScale>()->factor, 1.3f);
    EXPECT_EQ(text(page + "shake_btn/label"), texts().ui3_obj[32]);
    EXPECT_EQ(text(page + "text_size_btn/label"), texts().ui3_obj[39]);
}

// An unreadable file is renamed with ".bad" added, so the player's text is not lost and the normal
// path is free for the next write. The defaults apply meanwhile, and the log mentions the file
// exactly once.
TEST_F(SettingsScene, ASettingsFileThatDoesNotReadIsKeptAsideAndDefaultsUsed) {
    {
        std::ofstream out(settings_file());
        out << "{ not json";
    }
    // Capturing must begin before open(), because the file is read while the scene is built.
    engine::LogCapture log;
    open();
    EXPECT_EQ(app.scene().service<AccessibilitySettings>()->options(), AccessibilityOptions{});
    auto aside = settings_file();
    aside += ".bad";
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_FALSE(std::filesystem::exists(settings_file()));
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text.find("settings file") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // The next change writes a good file again.
    ASSERT_TRUE(click("flash_btn"));
    EXPECT_TRUE(AccessibilitySettings(settings_file()).options().reduce_flash);
}

}  // namespace
}  // namespace chipstorm::lobby_test
