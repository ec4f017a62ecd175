/*
 * Drives pointer input through a real UI scene and checks which button, if any, receives the
 * click. Overlap gives two tests a pair of intersecting buttons with click counters; the scenarios
 * change the scene, press and release at chosen canvas points, then compare the counters. Points
 * are written in canvas units and go through screen() before they reach the app, and frames are
 * stepped between pointer events so that each is handled before the next. The last test exercises
 * the harness's click-by-path and visibility queries on the same scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/input_blocker.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_harness.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::Vec2;

// Two overlapping buttons in a full-screen panel: "front" is the later sibling.
struct Overlap : ui_test::UiScene {
    // Positions are centres measured from the parent's bottom-left corner. The panel fills the
    // canvas, so coordinates inside it equal canvas coordinates: back covers 200 to 400 on both
    // axes and front covers 250 to 450.
    engine::GameObject& panel = widget(root, "panel", {540, 960}, {1080, 1920});
    int back_clicks = 0;
    int front_clicks = 0;
    engine::Button& back = button(panel, "back", {300, 300}, {200, 200}, back_clicks);
    engine::Button& front = button(panel, "front", {350, 350}, {200, 200}, front_clicks);
    // Lies inside both squares, so the order of drawing and the raycast settings alone decide who
    // gets the tap.
    static constexpr Vec2 both{380, 380};

    engine::GameObject& front_obj() { return front.game_object(); }
    // Compares the counters before and after one tap, so it also works when earlier clicks were
    // counted. The "both" result exists to expose a click delivered to two buttons at once.
    std::string clicked() {
        int b = back_clicks, f = front_clicks;
        tap(both);
        if (front_clicks > f) return back_clicks > b ? "both" : "front";
        return back_clicks > b ? "back" : "none";
    }
};

TEST(UiPointer, TopmostVisibleTargetTakesTheClick) {
    struct Case {
        const char* label;
        std::function<void(Overlap&)> setup;
        const char* clicked;
    };
    // The rows separate two ways of losing a click. Something that does not catch the pointer lets
    // it fall through to back, while something that catches it but cannot act on it ends the
    // search, giving "none".
    const Case cases[] = {
        {"later sibling is on top", [](Overlap&) {}, "front"},
        {"its label is part of it",
         [](Overlap& s) {
             // Centred at (100, 100) in a 200 by 200 parent, the label covers front completely.
             // The pointer hits the text first, and the click has to reach the button on its
             // parent.
             auto& label =
                 s.widget(s.front_obj(), "label", {100, 100}, {200, 200}).add_component<engine::Text>();
             label.set_raycast_target(true);
         },
         "front"},
        {"a label does not catch the pointer by default",
         [](Overlap& s) {
             // A later sibling than front and lying over the tapped point, so it would take the
             // click if text were a raycast target from the start.
             s.widget(s.panel, "label", {380, 380}, {100, 100}).add_component<engine::Text>();
         },
         "front"},
        {"group not blocking lets it through",
         [](Overlap& s) { s.front_obj().add_component<engine::CanvasGroup>().set_blocks_raycasts(false); },
         "back"},
        {"faded-out group lets it through",
         [](Overlap& s) { s.front_obj().add_component<engine::CanvasGroup>().set_alpha(0); }, "back"},
        {"image that is no raycast target",
         [](Overlap& s) { s.front_obj().get_component<engine::Image>()->set_raycast_target(false); }, "back"},
        {"inactive object", [](Overlap& s) { s.front_obj().set_active(false); }, "back"},
        {"non-interactable button swallows the press", [](Overlap& s) { s.front.set_interactable(false); },
         "none"},
        {"non-interactable group swallows the press",
         [](Overlap& s) { s.front_obj().add_component<engine::CanvasGroup>().set_interactable(false); },
         "none"},
        {"faded-out parent hides both",
         [](Overlap& s) { s.panel.add_component<engine::CanvasGroup>().set_alpha(0); }, "none"},
        {"blocker on a higher canvas",
         [](Overlap& s) {
             // The second argument ranks the canvases: 5 puts the blocker above the root canvas,
             // and -1 in the next row puts it below.
             auto& top = s.canvas("popup", 5);
             s.widget(top, "shade", {540, 960}, {1080, 1920}).add_component<engine::InputBlocker>();
         },
         "none"},
        {"blocker on a lower canvas stays below",
         [](Overlap& s) {
             auto& low = s.canvas("under", -1);
             s.widget(low, "shade", {540, 960}, {1080, 1920}).add_component<engine::InputBlocker>();
         },
         "front"},
    };
    for (const Case& c : cases) {
        // A new scene per row keeps one setup's changes out of the next.
        Overlap s;
        c.setup(s);
        EXPECT_EQ(s.clicked(), c.clicked) << c.label;
    }
}

TEST(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
    Overlap s;
    // 420 is inside front's 250 to 450 but past back's edge at 400; 220 is inside back but short
    // of front's edge at 250.
    const Vec2 front_only{420, 420};
    const Vec2 back_only{220, 220};
    // The tint checks below read front's Image, so the button must be told that this is the
    // graphic it colours.
    s.front.set_target_graphic(s.front_obj().get_component<engine::Image>()->handle_as<engine::Graphic>());

    s.app.pointer_down(s.screen(front_only));
    s.app.step_frames(1);
    EXPECT_TRUE(s.front.pressed());
    EXPECT_EQ(s.front_obj().get_component<engine::Image>()->tint(), s.front.tints().pressed);
    s.app.input().pointer_move(s.screen(back_only));
    s.app.step_frames(1);
    s.app.pointer_up(s.screen(back_only));
    s.app.step_frames(1);
    EXPECT_EQ(s.front_clicks + s.back_clicks, 0) << "released over another button";
    EXPECT_FALSE(s.front.pressed());

    // Wandering off and coming back still clicks.
    s.app.pointer_down(s.screen(front_only));
    s.app.step_frames(1);
    s.app.input().pointer_move(s.screen(back_only));
    s.app.step_frames(1);
    // The release position itself brings the pointer back over front; no separate move is sent
    // first.
    s.app.pointer_up(s.screen(front_only));
    s.app.step_frames(1);
    EXPECT_EQ(s.front_clicks, 1);

    // Turned off between press and release: no click.
    s.app.pointer_down(s.screen(front_only));
    s.app.step_frames(1);
    s.front.set_interactable(false);
    s.app.pointer_up(s.screen(front_only));
    s.app.step_frames(1);
    // The count stays at 1 from the previous step, so a second click here would show as 2.
    EXPECT_EQ(s.front_clicks, 1);
    EXPECT_EQ(s.front_obj().get_component<engine::Image>()->tint(), s.front.tints().disabled);

    // Front is disabled by now, yet it still counts as UI under the pointer.
    EXPECT_TRUE(s.ui.is_pointer_over_ui(s.screen(front_only)));
    EXPECT_FALSE(s.ui.is_pointer_over_ui(s.screen({900, 1800}))) << "the panel itself draws nothing";
}

// Cloning must redirect references that point inside the cloned object, here from the original's
// Image to the copy's own, and must drop the listeners, which would otherwise bump the original's
// counter.
TEST(UiPointer, CopiedButtonHasItsOwnGraphicAndNoHandlers) {
    Overlap s;
    auto* image = s.front_obj().get_component<engine::Image>();
    s.front.set_target_graphic(image->handle_as<engine::Graphic>());
    auto& copy = s.app.scene().instantiate(s.front_obj(), &s.panel);
    // The path lookup below finds the object by this name.
    copy.set_name("copy");
    auto* button = copy.get_component<engine::Button>();
    EXPECT_EQ(button->target_graphic().get(), copy.get_component<engine::Image>());
    EXPECT_EQ(button->on_click().listener_count(), 0u);

    int copy_clicks = 0;
    button->on_click().add_listener([&] { ++copy_clicks; });
    // The copy sits exactly over the original, so the click also shows that it is the one on top.
    ASSERT_TRUE(engine::click(s.app, "ui/panel/copy"));
    EXPECT_EQ(copy_clicks, 1);
    EXPECT_EQ(s.front_clicks, 0);
}

TEST(UiPointer, DraggingAListScrollsInsteadOfClicking) {
    ui_test::UiScene s;
    auto& view = s.widget(s.root, "list", {540, 960}, {400, 600});
    auto& content = s.app.scene().create_object("content", &view).add_component<engine::RectTransform>();
    // Hung from the top edge of the view, which spans y 660 to 1260, the 1200-unit content reaches
    // down to y 60. The row, centred 1100 above that, spans 1110 to 1210, so the press at y 1200
    // lands on it.
    content.place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
    auto& scroll = view.add_component<engine::ScrollView>();
    scroll.set_content(content.handle_as<engine::RectTransform>());
    int clicks = 0;
    s.button(content.game_object(), "row", {200, 1100}, {400, 100}, clicks);

    // One screen pixel is two canvas units: a 50 px finger lift scrolls 100 units.
    Vec2 start = s.screen({540, 1200});
    s.app.pointer_down(start);
    s.app.step_frames(1);
    // Screen y grows downwards, so subtracting 50 moves the finger up.
    s.app.input().pointer_move(start - Vec2{0, 50});
    s.app.step_frames(1);
    s.app.pointer_up(start - Vec2{0, 50});
    s.app.step_frames(1);
    EXPECT_FLOAT_EQ(scroll.offset(), 100.0f);
    EXPECT_EQ(clicks, 0);

    // Scrolled up beyond the viewport's top, the row can no longer be hit.
    scroll.set_offset(600);
    // The offset of 600 lifts the row's centre from 1160 to 1760, well above the view's top at
    // 1260. The row's rect still contains this point, so a null hit means the view clips hits as
    // well as drawing.
    EXPECT_EQ(s.ui.hit(s.screen({540, 1760})), nullptr);
}

TEST(UiHarness, ClickByPath) {
    struct Case {
        const char* label;
        std::function<void(Overlap&)> setup;
        const char* path;
        const char* reason;  // empty when the click must land
    };
    // Back's centre (300, 300) lies inside front's square, which is why it is reported as covered
    // until front is switched off.
    const Case cases[] = {
        {"on top", [](Overlap&) {}, "ui/panel/front", ""},
        {"covered", [](Overlap&) {}, "ui/panel/back", "covered by ui/panel/front"},
        {"uncovered", [](Overlap& s) { s.front_obj().set_active(false); }, "ui/panel/back", ""},
        {"missing", [](Overlap&) {}, "ui/panel/nope", "no object"},
        {"inactive", [](Overlap& s) { s.front_obj().set_active(false); }, "ui/panel/front", "inactive"},
        {"hidden", [](Overlap& s) { s.front_obj().add_component<engine::CanvasGroup>().set_alpha(0); },
         "ui/panel/front", "not visible"},
        {"disabled", [](Overlap& s) { s.front.set_interactable(false); }, "ui/panel/front",
         "not interactable"},
        {"not a button", [](Overlap&) {}, "ui/panel", "no Button"},
    };
    for (const Case& c : cases) {
        Overlap s;
        c.setup(s);
        auto r = engine::click(s.app, c.path);
        std::string expected = c.reason;
        EXPECT_EQ(r.ok, expected.empty()) << c.label << ": " << r.reason;
        // The reason is matched as a substring. An empty expectation is found in any string, so
        // for successful rows the check on ok carries the weight.
        EXPECT_NE(r.reason.find(expected), std::string::npos) << c.label << ": " << r.reason;
        // A refused click must leave both counters alone, and a successful one must fire exactly
        // once.
        EXPECT_EQ(s.front_clicks + s.back_clicks, expected.empty() ? 1 : 0) << c.label;
    }

    Overlap s;
    EXPECT_TRUE(engine::is_visible(s.app, "ui/panel/front"));
    s.front_obj().get_component<engine::Image>()->set_alpha(0);
    EXPECT_FALSE(engine::is_visible(s.app, "ui/panel/front"));
    // Centred at x -500 and 200 wide, back spans -600 to -400, wholly left of the canvas.
    s.back.game_object().get_component<engine::RectTransform>()->set_anchored_position({-500, 300});
    EXPECT_FALSE(engine::is_visible(s.app, "ui/panel/back")) << "off screen";
}

}  // namespace
