/*
 * Checks images, text and scroll views by their computed geometry, without drawing anything. A
 * test builds its own UiScene, places a widget by its centre in canvas units, changes a property
 * and compares the resulting rectangle, layout or offset. Sprite sizes and text measurement reach
 * the widgets through services set on the scene, so a test swaps in its own provider to control
 * the numbers. Most results are read straight after a setter, but a scroll view whose content was
 * resized needs a frame before its offset is corrected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "platform/ui/fixed_advance_measurer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/sprite_size_provider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_harness.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::FillMethod;
using engine::Image;
using engine::Rect;
using engine::Vec2;

class SizeTable : public engine::SpriteSizeProvider {
public:
    // The transparent comparator lets find take a string_view directly; with the default one the
    // lookup in sprite_size would not compile.
    std::map<std::string, Vec2, std::less<>> sizes;
    [[nodiscard]] std::optional<Vec2> sprite_size(std::string_view sprite) const override {
        auto it = sizes.find(sprite);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
};

// Fill amounts are held within 0 to 1, and NaN becomes 0, so the cut rectangle can neither turn
// inside out nor outgrow the box.
TEST(UiImage, FillAmountIsClampedAndCutsFromItsOrigin) {
    ui_test::UiScene ui;
    auto& img = *ui.image(ui.root, "bar", {200, 100}, {200, 20}).get_component<Image>();

    const std::pair<float, float> amounts[] = {
        {-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : amounts) {
        img.set_fill_amount(given);
        EXPECT_FLOAT_EQ(img.fill_amount(), kept) << given;
    }

    struct Case {
        FillMethod method;
        int origin;
        Rect expected;
    };
    // The box spans x 100 to 300 and y 90 to 110, so a quarter is 50 wide or 5 high. Origin 0
    // keeps the left or bottom part, origin 1 the right or top. Radial fill keeps the full
    // rectangle, since a sector cannot be expressed as a smaller one.
    const Case cases[] = {
        {FillMethod::horizontal, 0, {{100, 90}, {150, 110}}},
        {FillMethod::horizontal, 1, {{250, 90}, {300, 110}}},
        {FillMethod::vertical, 0, {{100, 90}, {300, 95}}},
        {FillMethod::vertical, 1, {{100, 105}, {300, 110}}},
        {FillMethod::radial, 0, {{100, 90}, {300, 110}}},
    };
    img.set_fill_amount(0.25f);
    for (const Case& c : cases) {
        img.set_fill_method(c.method);
        img.set_fill_origin(c.origin);
        EXPECT_EQ(img.filled_rect(), c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
    }
}

TEST(UiImage, NativeSizePreservedAspectAndCover) {
    ui_test::UiScene ui;
    auto sizes = std::make_shared<SizeTable>();
    sizes->sizes["icon"] = {64, 32};
    ui.app.scene().set_service<engine::SpriteSizeProvider>(sizes);
    auto& img = *ui.image(ui.root, "icon", {200, 200}, {100, 100}).get_component<Image>();

    img.set_sprite("icon");
    img.set_preserve_aspect(true);
    // The 64x32 sprite is twice as wide as high. Fitting takes the smaller scale, 100 / 64, which
    // gives 100x50 around (200, 200).
    EXPECT_EQ(img.draw_rect(), Rect({150, 175}, {250, 225})) << "fitted inside the box, centred";
    // Cover takes the larger scale, 100 / 32, which gives 200x100 and overflows the box sideways.
    img.set_cover(true);
    EXPECT_EQ(img.draw_rect(), Rect({100, 150}, {300, 250})) << "grown over the whole box, centred";
    img.set_cover(false);

    ASSERT_TRUE(img.set_native_size());
    // The pivot is the centre, so resizing to 64x32 leaves (200, 200) in the middle: 200 - 32 =
    // 168 and 200 - 16 = 184.
    EXPECT_EQ(img.game_object().get_component<engine::RectTransform>()->rect(), Rect({168, 184}, {232, 216}));

    img.set_sprite("missing");
    EXPECT_FALSE(img.set_native_size()) << "an unknown sprite leaves the size alone";
}

TEST(UiText, PlainTextAndLayoutThroughTheMeasurerService) {
    ui_test::UiScene ui;
    auto& o = ui.widget(ui.root, "title", {540, 960}, {200, 100});
    auto& text = o.add_component<engine::Text>();
    text.set_font_size(20);
    // Known tags are stripped from the plain text, while an unrecognised one stays visible as
    // ordinary characters.
    text.set_text("<color=red>Boss</color> <b>wave</b> <size=40>3</size> <unknown>");

    auto shown = engine::text_of(ui.app, "ui/title");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->plain, "Boss wave 3 <unknown>");
    EXPECT_EQ(shown->raw, text.text());
    EXPECT_FALSE(engine::text_of(ui.app, "ui/nothing"));

    // Headless default: 10 units per Latin character at size 20, laid out in the rect's width.
    text.set_text("abcd");
    EXPECT_FLOAT_EQ(text.layout().width, 40.0f);
    // Each half is 100 units wide, so the two plus the space between them exceed 200 and the line
    // breaks there.
    text.set_text("abcdefghij abcdefghij");
    EXPECT_EQ(text.layout().lines.size(), 2u) << "wraps at the rect width of 200";
    text.set_wrap(false);
    EXPECT_EQ(text.layout().lines.size(), 1u);

    struct Wide : engine::FixedAdvanceMeasurer {
        // The qualified base call supplies the normal advance; an unqualified one would recurse
        // without end.
        [[nodiscard]] float advance(std::string_view s, float size, bool bold) const override {
            return 2.0f * FixedAdvanceMeasurer::advance(s, size, bold);
        }
    };
    text.set_text("abcd");
    // Only the service changes after the text is set, so 4 x 10 x 2 = 80 can appear only if the
    // layout is measured again.
    ui.app.scene().set_service<engine::TextMeasurer>(std::make_shared<Wide>());
    EXPECT_FLOAT_EQ(text.layout().width, 80.0f) << "a new measurer invalidates the cached layout";
}

TEST(UiScrollView, OffsetIsClampedToTheContent) {
    ui_test::UiScene ui;
    auto& view = ui.widget(ui.root, "list", {540, 960}, {400, 600});
    auto& content_obj = ui.app.scene().create_object("content", &view);
    auto& content = content_obj.add_component<engine::RectTransform>();
    // Anchor and pivot both sit at the top centre, so offset 0 lines up the two top edges and a
    // positive y lifts the content.
    content.place({0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000});
    auto& scroll = view.add_component<engine::ScrollView>();
    scroll.set_content(content.handle_as<engine::RectTransform>());

    // The largest offset is content height less view height, 1000 - 600 = 400. So -50 becomes 0
    // and 900 becomes 400.
    const std::pair<float, float> offsets[] = {{-50, 0}, {150, 150}, {900, 400}, {400, 400}};
    for (auto [asked, kept] : offsets) {
        scroll.set_offset(asked);
        EXPECT_FLOAT_EQ(scroll.offset(), kept) << asked;
        EXPECT_FLOAT_EQ(content.anchored_position().y, kept) << "the content moves with the offset";
    }
    scroll.scroll_to_top();
    EXPECT_FLOAT_EQ(scroll.offset(), 0.0f);

    // Shrinking the content pulls a deep offset back on the next frame.
    scroll.set_offset(400);
    // The limit drops to 700 - 600 = 100, but the resize alone does not touch the stored offset;
    // the frame step does.
    content.set_size_delta({400, 700});
    ui.app.step_frames(1);
    EXPECT_FLOAT_EQ(scroll.offset(), 100.0f);

    // 300 - 600 is negative, so the limit is held at 0. set_offset clamps at once, with no frame
    // needed.
    content.set_size_delta({400, 300});
    scroll.set_offset(50);
    EXPECT_FLOAT_EQ(scroll.offset(), 0.0f) << "content shorter than the view does not scroll";
}

}  // namespace
