// What lies on top in the game scene: alerts above every screen, and the
// full-screen backgrounds covering a window of any shape without stretching.

#include <map>

#include "lobby_scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite_size_provider.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm::lobby_test {
namespace {

// Relative to root, which has to be prepended before engine::click; shown() prepends it itself.
constexpr const char* alert_ok = "Canvas/popupTr/alert_panel/frame/ok_btn";

class Overlay : public LobbyScene {
protected:
    void SetUp() override { start_in_lobby(); }

    // A tap reaches the alert's button (a click fails on a covered widget) and closes it.
    void expect_alert_on_top() {
        const auto clicked = engine::click(app, std::string(root) + "/" + alert_ok);
        EXPECT_TRUE(clicked) << clicked.reason;
        EXPECT_FALSE(shown("Canvas/popupTr/alert_panel"));
    }
};

TEST_F(Overlay, NotEnoughRubiesShowsAboveTheChargeScreen) {
    // An empty purse makes the ruby button answer with the alert instead of a charge.
    lobby->dM->myPlayerData.ruby = 0;
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/top_bar/battery/plus"));
    ASSERT_TRUE(engine::click(
        app, std::string(root) + "/Canvas/canvasTr/charge_battery_panel/frame/ruby_row/ruby_btn"));
    ASSERT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(text("Canvas/popupTr/alert_panel/1/0"), texts().ui_script[3]);
    expect_alert_on_top();
    // Dismissing the alert closes only the alert; the charge screen that raised it is still open.
    EXPECT_TRUE(shown("Canvas/canvasTr/charge_battery_panel"));
}

TEST_F(Overlay, AlertAndQuitQuestionAreTopmostOverEveryScreen) {
    // Every screen of the scene, whichever comes later in the canvas.
    std::vector<engine::GameObject*> screens;
    // Screens are gathered from the tree rather than by name, so one added to either group is
    // tested without touching this list.
    for (const char* group : {"Canvas/canvasTr", "Canvas/playPanel"}) {
        auto* node = app.find(std::string(root) + "/" + group);
        ASSERT_NE(node, nullptr);
        for (std::size_t i = 0; i < node->child_count(); ++i) screens.push_back(&node->child(i));
    }
    // The ad screen sits directly under the canvas, outside both groups. If find returns null, the
    // ASSERT in the loop stops the test before it is dereferenced.
    screens.push_back(app.find(std::string(root) + "/Canvas/house_ad"));
    // A child counts as shown only if its parents are active too, so without this the playPanel
    // screens would stay hidden and cover nothing.
    set_shown(lobby->playPanel, true);
    for (engine::GameObject* screen : screens) {
        ASSERT_NE(screen, nullptr);
        SCOPED_TRACE(screen->name());
        screen->set_active(true);
        lobby->show_alert("x");
        app.step_frames(1);
        expect_alert_on_top();
        lobby->show_quit_panel();
        app.step_frames(1);
        const auto no = engine::click(app, std::string(root) + "/Canvas/popupTr/quit_panel/frame/no_btn");
        EXPECT_TRUE(no) << no.reason;
        EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
        screen->set_active(false);
    }
}

TEST_F(Overlay, HouseAdSpeaksToThePlayer) {
    auto* screen = app.find(std::string(root) + "/Canvas/house_ad");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text("Canvas/house_ad/sponsor"), texts().ui3_obj[40]);
    EXPECT_EQ(text("Canvas/house_ad/tagline"), texts().ui3_obj[41]);
    EXPECT_EQ(text("Canvas/house_ad/reward_label"), texts().ui3_obj[42]);
    // No developer wording anywhere on the screen.
    for (const auto* shown_text : screen->get_components_in_children<engine::Text>(true)) {
        EXPECT_EQ(shown_text->text().find("DEV"), std::string::npos) << shown_text->text();
        EXPECT_EQ(shown_text->text().find("stand-in"), std::string::npos) << shown_text->text();
    }
}

// Gives sprite sizes from a table the test fills, and nullopt for a sprite not in it, so unknown
// stays distinct from zero size.
class SpriteSizes : public engine::SpriteSizeProvider {
public:
    // std::less<> lets find take the string_view directly; with the default comparator the lookup
    // would not compile without building a std::string.
    std::map<std::string, engine::Vec2, std::less<>> sizes;
    [[nodiscard]] std::optional<engine::Vec2> sprite_size(std::string_view m_sprite) const override {
        auto it = sizes.find(m_sprite);
        // nullopt and a bare Vec2 share no common type, so the second branch names the optional.
        return it == sizes.end() ? std::nullopt : std::optional<engine::Vec2>(it->second);
    }
};

struct WindowCase {
    const char* name;
    engine::Vec2 screen;
};

class Backgrounds : public Overlay, public testing::WithParamInterface<WindowCase> {};

TEST_P(Backgrounds, KeepTheirAspectAndCoverTheScreen) {
    auto sizes = std::make_shared<SpriteSizes>();
    // The ratio is 1080 / 1920 = 0.5625. To cover a 1000 by 500 window at that ratio the picture
    // must be 1000 wide and about 1778 high, spilling over in height; 540 by 960 fits exactly.
    const engine::Vec2 art{1080, 1920};
    sizes->sizes = {{"ui/lobby_background", art}, {"ui/loading_cover", art}};
    app.scene().set_service<engine::SpriteSizeProvider>(sizes);
    app.input().set_screen_size(GetParam().screen);
    // The canvas and image rects are read only after a frame has run with the new size and sprite
    // sizes.
    app.step_frames(1);
    const auto* canvas = app.find(std::string(root) + "/Canvas")->get_component<engine::Canvas>();
    const engine::Rect screen = canvas->rect();
    for (const char* path : {"Canvas/ui_bg_effect", "Canvas/loading_panel"}) {
        SCOPED_TRACE(path);
        auto* obj = app.find(std::string(root) + "/" + path);
        ASSERT_NE(obj, nullptr);
        const engine::Rect drawn = obj->get_component<engine::Image>()->draw_rect();
        EXPECT_NEAR(drawn.size().x / drawn.size().y, art.x / art.y, 1e-3f) << "not stretched";
        // Covering means each edge lies on or beyond the canvas edge; the half unit allows for
        // rounding.
        EXPECT_LE(drawn.min.x, screen.min.x + 0.5f);
        EXPECT_LE(drawn.min.y, screen.min.y + 0.5f);
        EXPECT_GE(drawn.max.x, screen.max.x - 0.5f);
        EXPECT_GE(drawn.max.y, screen.max.y - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Backgrounds,
                         testing::Values(WindowCase{"landscape", {1000, 500}},
                                         WindowCase{"portrait", {540, 960}},
                                         WindowCase{"square", {800, 800}}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

}  // namespace
}  // namespace chipstorm::lobby_test
