// The real lobby drawn frame by frame as the desktop game draws it: a still screen is
// left undrawn, every change is drawn, and what shows is always what a full redraw of
// the same frame shows.

#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "lobby/game_scene.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/ui/ui_harness.hpp"
#include "platform/ui/ui_input_system.hpp"
#include "screens/comfort_render.hpp"

namespace chipstorm::screens_test {
namespace {

constexpr int k_still_width = 270;
constexpr int k_still_height = 480;
const std::string k_still_canvas = "MurvaneManager/Canvas/";

class StillFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        engine::install_headless_audio(app.scene());
        engine::ui_input_system(app.scene());
        app.scene().set_service<engine::TextMeasurer>(std::make_shared<engine::FontMeasurer>(fonts));
        app.input().set_screen_size({static_cast<float>(k_still_width), static_cast<float>(k_still_height)});
        PlayerData record;
        record.tut_state = 1;  // past the intro
        app.save_store().save(DataManager::save_key, engine::Json(record).dump());
        auto made = build_game_scene(app.scene(), prefabs);
        ASSERT_TRUE(made) << made.error().text();
        app.step_seconds(1.0f);
    }

    // Steps and draws that many frames both ways; how many the skipping renderer drew.
    // Every frame must look the same both ways.
    int frames(int count) {
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            app.step_frames(1);
            drawn += skipping.render_if_changed(app.scene());
            plain.render(app.scene());
            const int differing =
                differing_pixels(engine::read_renderer_pixels(skipping_target.renderer.get()),
                                 engine::read_renderer_pixels(plain_target.renderer.get()));
            EXPECT_EQ(differing, 0) << "frame " << i;
            if (differing != 0) break;
        }
        return drawn;
    }

    engine::HeadlessApp app;
    engine::FontLibrary fonts;
    engine::PrefabLibrary prefabs{registry(), engine::Resources(engine::Resources::default_root())};
    Target skipping_target{k_still_width, k_still_height};
    Target plain_target{k_still_width, k_still_height};
    engine::SceneRenderer skipping{skipping_target.renderer.get(), sprites_root(), &fonts};
    engine::SceneRenderer plain{plain_target.renderer.get(), sprites_root(), &fonts};
};

TEST_F(StillFrames, AStillScreenIsNotRedrawnAndEveryChangeIs) {
    frames(30);  // the home tab settles
    EXPECT_LE(frames(60), 2) << "the home tab stands still";

    ASSERT_TRUE(engine::click(app, k_still_canvas + "mainPanel/bottom_bar/tab_shop"));
    EXPECT_GE(frames(1), 1) << "the tab changed";
    frames(60);
    EXPECT_LE(frames(60), 2) << "the shop tab stands still";

    ASSERT_TRUE(engine::click(app, k_still_canvas + "mainPanel/top_bar/battery/plus"));
    EXPECT_GE(frames(1), 1) << "the popup opened";
    frames(120);
}

// The battle moves every frame: each is drawn, and drawn right.
TEST(StillFramesBattle, AMovingBattleIsDrawnEveryFrame) {
    BattleFrame battle{AccessibilityOptions{}};
    Target target{BattleFrame::width, BattleFrame::height};
    engine::SceneRenderer skipping{target.renderer.get(), sprites_root(), nullptr};
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {
        battle.app.step_frames(1);
        drawn += skipping.render_if_changed(battle.app.scene());
        const engine::RgbaImage full = battle.draw();
        const int differing = differing_pixels(engine::read_renderer_pixels(target.renderer.get()), full);
        ASSERT_EQ(differing, 0) << "frame " << i;
    }
    EXPECT_GE(drawn, 25);
}

}  // namespace
}  // namespace chipstorm::screens_test
