/*
 * Checks the arithmetic that turns anchors, pivot, offset and size into canvas rects, and the
 * scaling that fits a canvas to a window. The fixture tests change a child or its parent and
 * compare the child's resulting rect with hand-computed corners, including after the parent moves
 * or scales. The canvas test sets a window size, reads back scale and canvas size, then maps a
 * corner point to the screen and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/harness.hpp"
#include "platform/render/rect.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using ui_test::expect_rect;

// A 400x200 parent at canvas (100,100)-(500,300), so anchor maths is easy to follow.
struct UiLayout : ::testing::Test {
    // Must stay the first member, since the ones below are built from it in declaration order.
    ui_test::UiScene ui;
    engine::GameObject& parent = ui.widget(ui.root, "panel", {300, 200}, {400, 200});
    RectTransform& child = ui.app.scene().create_object("child", &parent).add_component<RectTransform>();
    RectTransform& parent_rt = *parent.get_component<RectTransform>();
};

TEST_F(UiLayout, AnchorsPivotsAndStretch) {
    struct Case {
        const char* label;
        Vec2 anchor_min, anchor_max, pivot, position, size_delta;
        Rect expected;
    };
    // With equal anchors, size_delta is the size itself; with stretched anchors it is added to the
    // anchored span. "Stretch with margins" gives 400 - 40 = 360 by 200 - 20 = 180 about (300,
    // 200), so 120 to 480 and 110 to 290. For a point, the offset moves the pivot: "top-right
    // inset" puts the top-right corner at (500 - 10, 300 - 10).
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{250, 175}, {350, 225}}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{110, 120}, {210, 170}}},
        {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{390, 240}, {490, 290}}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 100}, {500, 300}}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{120, 110}, {480, 290}}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {{100, 240}, {500, 300}}},
        {"bottom strip off its pivot", {0, 0}, {1, 0}, {0, 0}, {5, 5}, {-10, 30}, {{105, 105}, {495, 135}}},
        {"anchored at a viewport point",
         {0.25f, 0.75f},
         {0.25f, 0.75f},
         {0.5f, 0.5f},
         {0, 0},
         {20, 20},
         {{190, 240}, {210, 260}}},
    };
    // One child serves the whole table, so each row sets all five values and inherits nothing from
    // the row before.
    for (const Case& c : cases) {
        child.set_anchors(c.anchor_min, c.anchor_max);
        child.set_pivot(c.pivot);
        child.set_anchored_position(c.position);
        child.set_size_delta(c.size_delta);
        expect_rect(child.rect(), c.expected, c.label);
    }
}

TEST_F(UiLayout, FollowsParentChangesAndScalesAboutThePivot) {
    child.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    expect_rect(child.rect(), {{250, 175}, {350, 225}}, "before");

    // The child's cached rect must notice the parent moving and growing.
    parent_rt.set_anchored_position({200, 100});
    parent_rt.set_size_delta({200, 100});
    expect_rect(parent_rt.rect(), {{100, 50}, {300, 150}}, "parent moved");
    // The parent is now centred on (200, 100), and the child keeps its 100 by 50 size around that
    // point.
    expect_rect(child.rect(), {{150, 75}, {250, 125}}, "child followed");

    // Doubling the parent's scale doubles the subtree about the parent's pivot (200,100).
    parent.transform().set_local_scale({2, 2, 1});
    // The half-extents of 100 and 50 become 200 and 100 around the fixed pivot.
    expect_rect(parent_rt.rect(), {{0, 0}, {400, 200}}, "parent scaled");
    expect_rect(child.rect(), {{100, 50}, {300, 150}}, "child scaled with it");
    EXPECT_EQ(child.layout_rect().size(), Vec2(100, 50)) << "layout space stays unscaled";

    // Moving by centre accounts for the parent's scale.
    child.set_center({250, 60});
    // The child's drawn size is 200 by 100 under the doubled scale, so it reaches 100 and 50
    // either side of (250, 60).
    expect_rect(child.rect(), {{150, 10}, {350, 110}}, "centred on a canvas point");
}

TEST(UiCanvas, ReferenceResolutionAtWindowSizes) {
    struct Case {
        Vec2 screen;
        // Weighs the two axis ratios: 0 follows the width and 1 the height.
        float match;
        float scale;
        Vec2 canvas_size;
        bool expand = false;
    };
    // The reference is 1080 by 1920. At 1280x720 the ratios are 1.185 and 0.375; a match of 0.5
    // takes their geometric mean, the square root of 0.444, which is 2/3. Expand takes the smaller
    // ratio whatever the match, so 0.375 makes the canvas 1280 / 0.375 = 3413.33 wide.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}},
        {{1080, 2400}, 0.0f, 1.0f, {1080, 2400}},
        {{1080, 2400}, 1.0f, 1.25f, {864, 1920}},
        {{1280, 720}, 0.5f, 2.0f / 3.0f, {1920, 1080}},
        // Expand keeps the whole reference rect on screen, growing the canvas along the other axis.
        {{1280, 720}, 0.5f, 0.375f, {3413.33f, 1920}, true},
        {{1080, 2400}, 0.5f, 1.0f, {1080, 2400}, true},
        {{540, 960}, 0.5f, 0.5f, {1080, 1920}, true},
    };
    for (const Case& c : cases) {
        ui_test::UiScene ui;
        ui.app.input().set_screen_size(c.screen);
        auto& canvas = *ui.root.get_component<engine::Canvas>();
        canvas.set_match(c.match);
        canvas.set_expand(c.expand);
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-4f);
        // The looser tolerance leaves room for the rounded 3413.33 in the table.
        EXPECT_NEAR(canvas.rect().size().x, c.canvas_size.x, 0.05f);
        EXPECT_NEAR(canvas.rect().size().y, c.canvas_size.y, 0.05f);

        // A corner badge stays in the screen's top-right corner whatever the window shape.
        auto& badge = ui.app.scene().create_object("badge", &ui.root).add_component<RectTransform>();
        badge.place({1, 1}, {1, 1}, {0, 0}, {100, 100});
        Vec2 corner = canvas.canvas_to_screen(badge.rect().max);
        EXPECT_NEAR(corner.x, c.screen.x, 0.01f);
        // Canvas y grows upwards and screen y downwards, so the canvas's top edge maps to screen y
        // 0.
        EXPECT_NEAR(corner.y, 0.0f, 0.01f);
        Vec2 back = canvas.screen_to_canvas(corner);
        EXPECT_NEAR(back.x, badge.rect().max.x, 0.01f);
        EXPECT_NEAR(back.y, badge.rect().max.y, 0.01f);
    }
}

}  // namespace
