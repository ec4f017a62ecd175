// Text size on the real lobby, measured and drawn with the game's fonts: every
// text of the settings tab, the shop tab, the gacha screens and the lobby's
// pop-ups (details, results, reveals, alerts) fits its rect at 100, 115 and
// 130 % in English, Korean and Japanese, and a larger size changes the drawn frame.

#include "battle/play_manager.hpp"
#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/game_scene.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/core/game_object.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_scale.hpp"
#include "platform/ui/ui_harness.hpp"
#include "platform/ui/ui_input_system.hpp"
#include "screens/comfort_render.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm::screens_test {
namespace {

// Both the input's screen size and the render target use these numbers, so clicks and drawn frames
// share one 270 by 480 pixel space.
constexpr int width = 270;
constexpr int height = 480;

// Holds one running lobby with headless audio, real font measuring and a small off-screen target.
// Tests drive it through app and lobby, change the size with set_text_size, then collect offending
// texts as strings; an empty list means that everything measured fits.
struct Lobby {
    // The services, the screen size and the save go in before build_game_scene, so the scene is
    // built with them in place. The language hook lives in the built lobby's dM, so it can only be
    // set after the build, but it comes before the one second of stepping that lets the lobby
    // settle.
    explicit Lobby(SystemLanguage m_language) {
        audio = &engine::install_headless_audio(app.scene());
        engine::ui_input_system(app.scene());
        app.scene().set_service<engine::TextMeasurer>(std::make_shared<engine::FontMeasurer>(fonts));
        app.input().set_screen_size({static_cast<float>(width), static_cast<float>(height)});
        PlayerData record;
        record.tut_state = 1;
        record.ruby = 9000;
        record.gacha_numbers = {0, 71, 93, 50, 99, 80, 10, 20, 30, 93};
        app.save_store().save(DataManager::save_key, engine::Json(record).dump());
        auto made = build_game_scene(app.scene(), prefabs);
        EXPECT_TRUE(made) << made.error().text();
        lobby = made.object()->get_component<MurvaneManager>();
        // Captures the language by value, because the hook stays in the lobby after this
        // constructor's parameter is gone.
        lobby->dM->hooks.system_language = [m_language] { return m_language; };
        app.step_seconds(1.0f);
    }

    // Copies the current options and replaces the text size alone, so the other settings keep
    // their values, then has the lobby apply the result.
    void set_text_size(float m_factor) {
        auto options = lobby->accessibility().options();
        // The option is a whole percentage. 1.15f is held slightly below 1.15 and a bare cast
        // drops any fraction, so 0.5 is added to round to the nearest: about 115.5 becomes 115.
        options.text_size = static_cast<int>(m_factor * 100.0f + 0.5f);
        lobby->accessibility().set(options);
        lobby->apply_accessibility();
    }

    // Renders the scene as it stands, without stepping the app, and reads the pixels back from the
    // target that the renderer draws into.
    engine::RgbaImage draw() {
        renderer.render(app.scene());
        return engine::read_renderer_pixels(target.renderer.get());
    }

    // Texts shown under the path whose layout passes their rect, with why.
    std::vector<std::string> overflowing(const std::string& m_path) {
        auto* root = app.find(m_path);
        // A missing path comes back as an entry of its own, so a renamed panel fails the test
        // instead of passing as an empty list.
        if (!root) return {"no " + m_path};
        return overflowing(*root);
    }
    // Walks the shown texts only, which means a panel must be open when it is measured. Each entry
    // names the object and gives its plain text, its layout size and its box, enough to find the
    // text from the failure message.
    std::vector<std::string> overflowing(const engine::GameObject& m_root) {
        std::vector<std::string> out;
        for (auto* text : m_root.get_components_in_children<engine::Text>(false)) {
            auto* rt = text->game_object().get_component<engine::RectTransform>();
            if (!rt || text->text().empty()) continue;
            const auto box = rt->layout_rect().size();
            const auto& layout = text->layout();
            // Passing either side is enough to be reported. The extra unit absorbs rounding: in a
            // box 120 wide, a layout of 120.8 passes and one of 121.2 does not.
            if (layout.width > box.x + 1.0f || layout.height > box.y + 1.0f)
                out.push_back(text->game_object().name() + " '" + text->plain_text() + "' " +
                              std::to_string(layout.width) + "x" + std::to_string(layout.height) + " in " +
                              std::to_string(box.x) + "x" + std::to_string(box.y));
        }
        return out;
    }

    // Labels of buttons under m_root that come closer to the button's sides than a margin,
    // or pass their own rect: a label shrinks inside its button, it never fills it. With
    // m_captions every button holds a one-line caption only, hidden parts included.
    std::vector<std::string> crowded_labels(const engine::GameObject& m_root, bool m_captions = false) {
        // Taken off both sides of the button, so a 100 by 40 button leaves a label 68 by 24.
        constexpr engine::Vec2 margin{16.0f, 8.0f};  // canvas units on each side
        std::vector<std::string> out;
        for (auto* text : m_root.get_components_in_children<engine::Text>(m_captions)) {
            const engine::GameObject& obj = text->game_object();
            // The label may sit on the button object itself or be its direct child. Text nested
            // deeper, or under something that is not a button, is skipped by the next check.
            const engine::GameObject* button = obj.get_component<engine::Button>() ? &obj : obj.parent();
            if (!button || !button->get_component<engine::Button>() || text->text().empty()) continue;
            const auto* rt = obj.get_component<engine::RectTransform>();
            const auto* frame = button->get_component<engine::RectTransform>();
            if (!rt || !frame) continue;
            const auto& layout = text->layout();
            const auto box = rt->layout_rect().size();
            const auto room = frame->layout_rect().size() - margin * 2.0f;
            // A second line counts as a failure only when the caller asked for captions; otherwise
            // a label may wrap as long as its height still fits.
            const bool wrapped = m_captions && layout.lines.size() > 1;
            // The smaller of the label's own rect and the room inside the button sets the limit:
            // with a rect 90 wide and room for 68, the layout may reach 69. The position check
            // comes last because it catches labels whose size fits but whose place is wrong.
            if (wrapped || layout.width > std::min(box.x, room.x) + 1.0f ||
                layout.height > std::min(box.y, room.y) + 1.0f || !inside_sides(*text, *frame, margin.x))
                out.push_back(button->name() + "/" + obj.name() + " '" + text->plain_text() + "' " +
                              std::to_string(layout.width) + "x" + std::to_string(layout.height) + " in " +
                              std::to_string(room.x) + "x" + std::to_string(room.y));
        }
        return out;
    }

    // Whether every drawn line of m_text lies m_margin inside m_frame's sides: a caption placed
    // beside an icon can fit its own rect and still run past the button.
    static bool inside_sides(const engine::Text& m_text, const engine::RectTransform& m_frame,
                             float m_margin) {
        // Used without a null check, so callers must pass a text that has a RectTransform, as
        // crowded_labels has made sure of by then.
        const auto* rt = m_text.game_object().get_component<engine::RectTransform>();
        const auto drawn = rt->rect();
        // Converts layout units to drawn ones: a rect 100 wide in layout and 50 wide as drawn
        // gives 0.5, so a margin of 16 becomes 8. The lower bound of 1 avoids dividing by zero for
        // a rect with no width.
        const float scale = drawn.size().x / std::max(rt->layout_rect().size().x, 1.0f);
        const auto sides = m_frame.rect();
        for (const auto& line : m_text.layout().lines) {
            // A line's x counts from the left edge of the text's rect, in layout units, so it is
            // scaled before the drawn edge is added.
            const float left = drawn.min.x + line.x * scale;
            const float right = left + line.width * scale;
            // With the frame from 10 to 60 and a scaled margin of 8, a line may start no further
            // left than 17 and end no further right than 53, one drawn unit of tolerance on each
            // side.
            if (left < sides.min.x + m_margin * scale - 1.0f || right > sides.max.x - m_margin * scale + 1.0f)
                return false;
        }
        return true;
    }

    engine::HeadlessApp app;
    engine::HeadlessAudioBackend* audio = nullptr;
    engine::FontLibrary fonts;
    engine::PrefabLibrary prefabs{registry(), engine::Resources(engine::Resources::default_root())};
    MurvaneManager* lobby = nullptr;
    Target target{width, height};
    // Declared after target and fonts because it takes pointers into both, and members are
    // initialised in the order of their declaration.
    engine::SceneRenderer renderer{target.renderer.get(), sprites_root(), &fonts};
};

// Paths passed to click and find start at the lobby's root object, so they are all built on this
// prefix.
const std::string root = "MurvaneManager/";

// The name becomes the suffix of the test's name, and the language is what the lobby's system
// language hook returns.
struct LanguageCase {
    const char* name;
    SystemLanguage language;
};

class TextSize : public ::testing::TestWithParam<LanguageCase> {};

// One lobby serves all three sizes, so each pass has to close the gacha result and restore the
// ruby before the next begins. The clicks are asserted rather than expected, since every later
// step relies on the panel they open.
TEST_P(TextSize, EveryTextFitsItsRectAtEverySize) {
    Lobby lobby(GetParam().language);
    ASSERT_TRUE(lobby.fonts.ok()) << lobby.fonts.error();
    for (const float factor : {1.0f, 1.15f, 1.3f}) {
        SCOPED_TRACE(factor);
        lobby.set_text_size(factor);
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/tab_settings"));
        for (const auto& line : lobby.overflowing(root + "Canvas/mainPanel")) ADD_FAILURE() << line;
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/tab_shop"));
        for (const auto& line : lobby.overflowing(root + "Canvas/mainPanel")) ADD_FAILURE() << line;
        // A ten-box purchase: the reveal, then the grid.
        ASSERT_TRUE(
            engine::click(lobby.app, root + "Canvas/mainPanel/pages/page_shop/chipset_card/many_btn"));
        // Gives the reveal time to bring up its texts, as hidden ones are not measured.
        lobby.app.step_seconds(2.0f);
        for (const auto& line : lobby.overflowing(root + "Canvas/canvasTr/gacha_panel"))
            ADD_FAILURE() << line;
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/canvasTr/gacha_panel/skip_btn"));
        lobby.app.step_seconds(3.0f);
        for (const auto& line : lobby.overflowing(root + "Canvas/canvasTr/gacha_result_panel"))
            ADD_FAILURE() << line;
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/canvasTr/gacha_result_panel/close_btn"));
        // The purchase is repeated at the next size, so the balance goes back to its starting
        // value.
        lobby.lobby->dM->myPlayerData.ruby = 9000;
    }
}

// Tests the smallest and the largest size on each tab. Since the whole main panel is searched, the
// buttons of the top and bottom bars are measured again with every tab.
TEST_P(TextSize, LobbyButtonLabelsShrinkInsideTheirButtonsOnEveryTab) {
    Lobby lobby(GetParam().language);
    ASSERT_TRUE(lobby.fonts.ok()) << lobby.fonts.error();
    lobby.lobby->dM->myPlayerData.chapter_opened[3] = 9;  // the drone tab opens
    for (const float factor : {1.0f, 1.3f}) {
        SCOPED_TRACE(factor);
        lobby.set_text_size(factor);
        for (const char* tab :
             {"tab_shop", "tab_lab", "tab_home", "tab_chipsets", "tab_drones", "tab_settings"}) {
            SCOPED_TRACE(tab);
            ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/" + tab));
            lobby.app.step_frames(2);
            for (const auto& line : lobby.crowded_labels(*lobby.app.find(root + "Canvas/mainPanel")))
                ADD_FAILURE() << line;
        }
    }
}

TEST_P(TextSize, RunPanelLabelsShrinkInsideTheirButtonsAtEverySize) {
    Lobby lobby(GetParam().language);
    ASSERT_TRUE(lobby.fonts.ok()) << lobby.fonts.error();
    ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/pages/page_home/play_btn"));
    PlayManager& pm = *lobby.lobby->pM;
    // The player appears some frames after the click. The loop stops as soon as it exists and
    // gives up after 600 frames, where the assertion below reports it.
    for (int f = 0; f < 600 && !pm._player1; ++f) lobby.app.step_frames(1);
    ASSERT_TRUE(pm._player1);
    for (const float factor : {1.0f, 1.3f}) {
        SCOPED_TRACE(factor);
        lobby.set_text_size(factor);
        lobby.app.step_frames(1);
        // The run goes on between the checks and may have opened a level-up by itself, so one is
        // started only when the panel is not up yet.
        if (!pm.levelupSelectPanel->active_self()) pm.levelup_event();
        lobby.app.step_seconds(2.5f);  // the reroll button comes after a wait
        ASSERT_TRUE(pm.levelupSelectPanel->active_in_hierarchy());
        EXPECT_TRUE(pm.reroll_button_shown());
        for (const auto& line : lobby.crowded_labels(*pm.levelupSelectPanel.get())) ADD_FAILURE() << line;
        for (const auto& line : lobby.overflowing(*pm.levelupSelectPanel.get())) ADD_FAILURE() << line;
        // Answers the level-up with the first choice before the pause panel is opened over the
        // same run.
        pm.levelup_select_event(0);
        lobby.app.step_frames(1);
        pm.showPausePanel();
        lobby.app.step_frames(1);
        ASSERT_TRUE(pm.pausePanel->active_in_hierarchy());
        for (int tab = 0; tab < 3; ++tab) {
            pm.player_info_tab_event(tab);
            lobby.app.step_frames(1);
            for (const auto& line : lobby.crowded_labels(*pm.pausePanel.get())) ADD_FAILURE() << line;
            for (const auto& line : lobby.overflowing(*pm.pausePanel.get())) ADD_FAILURE() << line;
        }
        pm.hidePausePanel();
        lobby.app.step_frames(1);
        // A box's artifact and a field event.
        pm.new_artifact_event();
        lobby.app.step_seconds(1.0f);
        ASSERT_TRUE(pm.new_artifact_panel->active_in_hierarchy());
        for (const auto& line : lobby.overflowing(*pm.new_artifact_panel.get())) ADD_FAILURE() << line;
        pm.hide_new_artifact_panel();
        pm.show_event_panel();
        lobby.app.step_seconds(1.0f);
        ASSERT_TRUE(pm.event_panel->active_in_hierarchy());
        for (const auto& line : lobby.overflowing(*pm.event_panel.get())) ADD_FAILURE() << line;
        pm.hide_event_panel();
        lobby.app.step_frames(1);
        // These panels are never opened here: they are looked up by path and measured with hidden
        // parts included, where the usual search would find no text and pass. In exchange, every
        // button label in them must stay on one line.
        for (const char* name :
             {"revive_panel", "gameover_result_panel", "chapter_clear_panel", "play_quit_panel"}) {
            const auto* panel = lobby.app.find(root + "Canvas/playPanel/" + name);
            ASSERT_NE(panel, nullptr) << name;
            for (const auto& line : lobby.crowded_labels(*panel, true)) ADD_FAILURE() << line;
        }
    }
}

// Builds a fresh lobby for each size, unlike the other tests, so purchases and pop-ups of one pass
// cannot affect the next.
TEST_P(TextSize, LobbyPopUpsFitAtEverySize) {
    for (const float factor : {1.0f, 1.3f}) {
        SCOPED_TRACE(factor);
        Lobby lobby(GetParam().language);
        ASSERT_TRUE(lobby.fonts.ok()) << lobby.fonts.error();
        auto& lm = *lobby.lobby;
        lm.dM->myPlayerData.datachip = 100000;
        lobby.set_text_size(factor);
        // Steps two frames so that a pop-up just opened is laid out, then runs both searches. A
        // missing panel is already reported by overflowing, so the second lookup may skip it
        // quietly.
        const auto check = [&](const std::string& m_path) {
            lobby.app.step_frames(2);
            for (const auto& line : lobby.overflowing(root + m_path)) ADD_FAILURE() << m_path << ": " << line;
            if (auto* obj = lobby.app.find(root + m_path))
                for (const auto& line : lobby.crowded_labels(*obj)) ADD_FAILURE() << m_path << ": " << line;
        };
        // The chipset detail, the stat result, the battery charge, the alert, the resume question.
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/tab_chipsets"));
        lobby.app.step_frames(2);
        ASSERT_TRUE(engine::click(
            lobby.app, root + "Canvas/mainPanel/pages/page_chipsets/ready_scroll/content/ready_0"));
        check("Canvas/canvasTr/chipset_inform_panel");
        lm.hide_chipset_detail();
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/tab_lab"));
        lobby.app.step_frames(2);
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/pages/page_lab/buy_btn"));
        lobby.app.step_seconds(4.0f);
        check("Canvas/canvasTr/stat_result_panel");
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/canvasTr/stat_result_panel/frame/ok_btn"));
        ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/top_bar/battery/plus"));
        check("Canvas/canvasTr/charge_battery_panel");
        // Goes back to the main panel after a pop-up, so the next one is measured from the same
        // starting state.
        lm.show_main_panel(0);
        // The longest refusals: no time server, a save kept aside, not saving, a save that failed.
        for (const int entry :
             {16, MurvaneManager::store_kept_aside_text, MurvaneManager::store_not_saving_text,
              MurvaneManager::record_not_saved_text}) {
            // Picks the text from the script of the language in use, so each case measures its own
            // translation.
            lm.show_alert(text_entry(lm.dM->uILanguageData.ui_script, entry));
            check("Canvas/popupTr/alert_panel");
        }
        lm.show_main_panel(0);
        // Shown directly, without setting up an interrupted run that would make the lobby ask.
        set_shown(lm.loadconfirmPanel, true);
        check("Canvas/canvasTr/load_confirm_panel");
        lm.show_main_panel(0);
        for (int type = 0; type < 2; ++type) {
            // Both fields are set on each pass, so whichever one the type selects holds a valid
            // choice.
            lm.new_chipset = 12;
            lm.new_drone = 0;
            lm.show_new_chipset_drone(type);
            lobby.app.step_seconds(3.0f);
            check("Canvas/canvasTr/new_chipset_panel");
            lm.show_main_panel(0);
        }
        lm.new_chapter = 2;
        lm.show_new_chapter_panel();
        lobby.app.step_seconds(3.0f);
        check("Canvas/canvasTr/new_chapter_panel");
        lm.show_main_panel(0);
        for (const int content : {0, 1, 2, 3, 4}) {
            lm.new_content = content;
            lm.show_new_content_panel();
            lobby.app.step_seconds(3.0f);
            check("Canvas/canvasTr/new_content_panel");
            lm.show_main_panel(0);
        }
    }
}

// Guards against a setting that changes the measurements but never reaches the screen. Going back
// to 1.0 must restore the first frame pixel for pixel, so nothing else on the tab may move between
// the draws.
TEST_P(TextSize, ALargerSizeChangesTheDrawnSettingsTab) {
    Lobby lobby(GetParam().language);
    ASSERT_TRUE(engine::click(lobby.app, root + "Canvas/mainPanel/bottom_bar/tab_settings"));
    const auto normal = lobby.draw();
    lobby.set_text_size(1.3f);
    lobby.app.step_frames(1);
    const auto large = lobby.draw();
    // Out of 129600 pixels, 200 is a low bar: it only tells a real redraw from a stray difference.
    EXPECT_GT(differing_pixels(normal, large), 200);
    lobby.set_text_size(1.0f);
    lobby.app.step_frames(1);
    EXPECT_EQ(differing_pixels(normal, lobby.draw()), 0);
}

// Runs every TextSize test once per language, with the case name as suffix, such as
// LobbyPopUpsFitAtEverySize/ko.
INSTANTIATE_TEST_SUITE_P(Languages, TextSize,
                         ::testing::Values(LanguageCase{"en", SystemLanguage::Other},
                                           LanguageCase{"ko", SystemLanguage::Korean},
                                           LanguageCase{"ja", SystemLanguage::Japanese}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::screens_test
