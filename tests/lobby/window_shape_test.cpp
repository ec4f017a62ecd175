// A desktop window of any shape, landscape included, shows every button of the
// lobby and of a run's panels whole, so each one can be clicked.

#include "battle/play_manager.hpp"
#include "lobby_scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace chipstorm::lobby_test {
namespace {

// Runs its test body once for each window size in the instantiation at the end, with the size in
// pixels as the parameter.
class WindowShape : public LobbyScene, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    // Shown buttons under m_root that do not lie whole inside the window.
    std::vector<std::string> off_screen(const engine::GameObject& m_root) {
        const engine::Vec2 screen = GetParam();
        std::vector<std::string> out;
        for (const auto* button : m_root.get_components_in_children<engine::Button>(false)) {
            const auto* rt = button->game_object().get_component<engine::RectTransform>();
            // A button with no RectTransform, or one under no canvas, has no place in the window
            // to measure, so it is passed over and not reported.
            const auto* canvas = rt ? rt->canvas() : nullptr;
            if (!canvas) continue;
            const auto r = rt->rect();
            const engine::Vec2 a = canvas->canvas_to_screen(r.min);
            const engine::Vec2 b = canvas->canvas_to_screen(r.max);
            // The mapping to the screen may turn an axis round, so the two corners are sorted
            // before they are compared with the edges.
            const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
            // Half a pixel of slack absorbs rounding: in a window 540 wide, a right edge at 540.4
            // passes and one at 540.6 is reported.
            if (left < -0.5f || top < -0.5f || right > screen.x + 0.5f || bottom > screen.y + 0.5f)
                out.push_back(button->game_object().name());
        }
        return out;
    }
    void expect_on_screen(const engine::GameObject* m_root, const char* m_what) {
        // A fatal assertion returns from this helper alone: the null root is not dereferenced, and
        // the test goes on with its next panel.
        ASSERT_NE(m_root, nullptr) << m_what;
        for (const auto& name : off_screen(*m_root)) ADD_FAILURE() << m_what << ": " << name << " is cut off";
    }
};

TEST_P(WindowShape, EveryButtonOfTheLobbyAndOfARunsPanelsIsOnScreen) {
    // The size is set before the scene starts, so the lobby is laid out for this window from its
    // first frame.
    app.input().set_screen_size(GetParam());
    start_in_lobby();
    expect_on_screen(app.find(std::string(root) + "/Canvas/mainPanel"), "home tab");
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/pages/page_home/play_btn"));
    PlayManager& play = *lobby->pM;
    // The player appears some frames after the click. The wait is capped at 600 frames, so a run
    // that does not start fails at the assertion below instead of hanging.
    for (int f = 0; f < 600 && !play._player1; ++f) app.step_frames(1);
    ASSERT_TRUE(play._player1);
    play.levelup_event();
    app.step_seconds(2.5f);
    expect_on_screen(play.levelupSelectPanel.get(), "level-up");
    play.levelup_select_event(0);
    app.step_frames(1);
    play.showPausePanel();
    app.step_frames(1);
    expect_on_screen(play.pausePanel.get(), "pause");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{1080, 2400},
                                           engine::Vec2{1280, 720}, engine::Vec2{960, 960}),
                         [](const auto& info) {
                             // Names each case by its size, such as 540x960. GoogleTest wants
                             // these suffixes unique and free of spaces and punctuation.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace chipstorm::lobby_test
