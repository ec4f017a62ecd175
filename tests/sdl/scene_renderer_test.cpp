/*
 * Renders small scenes through SceneRenderer and checks chosen pixels: sprites under a camera, UI
 * images, clipping, canvas order, covering images and text. Most tests build objects in the
 * fixture's scene, draw once and probe the result. The last two go through render_if_changed,
 * which reports whether it drew; they paint over the target or compare it with a second renderer
 * to see what was really drawn. Scene changes there are followed by engine.step before the next
 * render.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/svg_sprite_sizes.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "sdl/render_probe.hpp"

namespace engine {
namespace {

using test::background;
using test::blue;
using test::dark_red;
using test::green;
using test::pixel_is;
using test::Probe;
using test::red;
using SceneRendererTest = test::RenderTest;

// The rotation is in degrees about the z axis. Each probe is a screen pixel with the colour
// expected there.
struct SpriteCase {
    const char* name;
    const char* sprite;  // under the fixtures folder; "" draws a plain quad
    float rotation = 0.0f;
    bool flip_x = false;
    Color tint = Color::white();
    std::vector<Probe> probes;
};

// The camera shows 8 units over 64 pixels; a 4x2 sprite at the origin covers x 16..48, y 24..40.
TEST_F(SceneRendererTest, SpritesLandWhereTheCameraPutsThem) {
    // At 8 pixels to the unit, the quad turned by 90 degrees covers x 24..40 and y 16..48, so (32,
    // 18) becomes red and (20, 32) falls outside. The tint multiplies each channel: 255 * 0.5
    // gives the dark red of 128, while blue keeps its full value under a factor of 1.
    const SpriteCase cases[] = {
        {"plain quad",
         "",
         0.0f,
         false,
         Color(1, 0, 0),
         {{18, 26, red}, {46, 38, red}, {12, 32, background}, {32, 21, background}, {32, 43, background}}},
        {"plain quad turned",
         "",
         90.0f,
         false,
         Color(1, 0, 0),
         {{32, 18, red}, {32, 46, red}, {20, 32, background}, {44, 32, background}}},
        {"texture", "red_blue", 0.0f, false, Color::white(), {{20, 32, red}, {44, 32, blue}}},
        {"flipped", "red_blue", 0.0f, true, Color::white(), {{20, 32, blue}, {44, 32, red}}},
        {"tinted", "red_blue", 0.0f, false, Color(0.5f, 1, 1), {{20, 32, dark_red}, {44, 32, blue}}},
        // Counter-clockwise: the image's left half ends up at the bottom of the screen.
        {"turned texture", "red_blue", 90.0f, false, Color::white(), {{32, 44, red}, {32, 20, blue}}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine and renderer are shared by all cases, so the last case's camera and sprite
        // have to go first.
        engine.scene().clear();
        GameObject& cam = engine.scene().create_object("camera");
        // The size is half the visible height, so 4 shows 8 units.
        cam.add_component<Camera2D>().set_orthographic_size(4.0f);
        GameObject& obj = engine.scene().create_object("sprite");
        obj.transform().set_euler_angles({0.0f, 0.0f, c.rotation});
        auto& sprite = obj.add_component<SpriteRenderer>();
        sprite.set_sprite(c.sprite);
        sprite.set_size({4.0f, 2.0f});
        sprite.set_flip_x(c.flip_x);
        sprite.set_color(c.tint);
        const RgbaImage image = draw();
        ASSERT_FALSE(image.empty());
        for (const Probe& p : c.probes) EXPECT_TRUE(pixel_is(image, p));
    }
}

// Setup runs after the image has its rect and its green colour, so a case can change either before
// the draw.
struct WidgetCase {
    const char* name;
    std::function<void(Image&)> setup;
    std::vector<Probe> probes;
};

// One green image over a 64x64 canvas at scale 1.
TEST_F(SceneRendererTest, ImagesFillCutAndFade) {
    // Returns a setter to be run later. It captures by value because the arguments are gone by the
    // time the case is drawn.
    const auto fill = [](FillMethod m, float amount, int origin) {
        return [=](Image& i) {
            i.set_fill_method(m);
            i.set_fill_amount(amount);
            i.set_fill_origin(origin);
        };
    };
    // Probes sit on both sides of each edge. Half of 64 pixels ends at x 32, so 30 is green and 34
    // is not; a quarter from the bottom covers y 48..64, so 60 is green and 44 is not. The radial
    // fill goes on from the bottom-left quadrant to the top left and top right, so three quarters
    // leave out the bottom right. The step separators keep 0.4 of the green, 255 * 0.4 = 102.
    const WidgetCase cases[] = {
        {"whole", [](Image&) {}, {{2, 2, green}, {61, 61, green}}},
        {"horizontal half from the left",
         fill(FillMethod::horizontal, 0.5f, 0),
         {{10, 32, green}, {30, 32, green}, {34, 32, background}, {54, 32, background}}},
        {"horizontal half from the right",
         fill(FillMethod::horizontal, 0.5f, 1),
         {{10, 32, background}, {54, 32, green}}},
        {"vertical quarter from the bottom",
         fill(FillMethod::vertical, 0.25f, 0),
         {{32, 60, green}, {32, 44, background}}},
        // Clockwise from the bottom: the bottom-left quadrant first.
        {"radial quarter",
         fill(FillMethod::radial, 0.25f, 0),
         {{16, 48, green}, {48, 48, background}, {16, 16, background}, {48, 16, background}}},
        {"radial three quarters",
         fill(FillMethod::radial, 0.75f, 0),
         {{16, 48, green}, {16, 16, green}, {48, 16, green}, {48, 48, background}}},
        {"empty fill", fill(FillMethod::horizontal, 0.0f, 0), {{2, 32, background}}},
        {"flashed",
         [](Image& i) { i.material().instance().set_float("_AddColorFade", 1.0f); },
         {{32, 32, test::white}}},
        {"dissolved",
         [](Image& i) { i.material().instance().set_float("_FullGlowDissolveFade", 1.0f); },
         {{32, 32, background}}},
        // Four segments: 1-pixel separators centred on 16, 32 and 48 land left of each.
        {"steps",
         [](Image& i) { i.material().instance().set_float("_Steps", 4.0f); },
         {{15, 32, {0, 102, 0, 255}},
          {31, 32, {0, 102, 0, 255}},
          {47, 32, {0, 102, 0, 255}},
          {24, 32, green}}},
        // A quarter turn about the centre (counter-clockwise): the filled left half lies below.
        {"turned a quarter",
         [](Image& i) {
             i.set_fill_method(FillMethod::horizontal);
             i.set_fill_amount(0.5f);
             i.game_object().transform().set_local_euler_angles({0, 0, 90});
         },
         {{32, 54, green}, {32, 10, background}}},
        {"faded group",
         [](Image& i) { i.game_object().add_component<CanvasGroup>().set_alpha(0.0f); },
         {{32, 32, background}}},
    };
    for (const WidgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scene().clear();
        GameObject& root = engine.scene().create_object("canvas");
        root.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
        GameObject& widget = engine.scene().create_object("image", &root);
        widget.add_component<RectTransform>().fill_parent();
        auto& image = widget.add_component<Image>();
        image.set_color(Color(0, 1, 0));
        c.setup(image);
        const RgbaImage drawn = draw();
        for (const Probe& p : c.probes) EXPECT_TRUE(pixel_is(drawn, p));
    }
}

// Here the canvas named low is the one on top: its order of 5 outranks the default order of the
// one named high, even though high is created later. Both halves of the screen have red under
// them, so green shows exactly where the viewport lets it through.
TEST_F(SceneRendererTest, ScrollViewClipsItsContentAndLaterCanvasesDrawOnTop) {
    GameObject& low = engine.scene().create_object("low");
    low.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
    low.get_component<Canvas>()->set_sort_order(5);
    GameObject& viewport = engine.scene().create_object("viewport", &low);
    auto& rt = viewport.add_component<RectTransform>();
    // Anchors from 0 to 0.5 across and 0 to 1 up, with no extra size, give the viewport the left
    // half of the screen, 32x64.
    rt.set_anchors({0.0f, 0.0f}, {0.5f, 1.0f});
    rt.set_size_delta({0.0f, 0.0f});
    viewport.add_component<ScrollView>();
    GameObject& content = engine.scene().create_object("content", &viewport);
    auto& wide = content.add_component<RectTransform>();
    wide.fill_parent();
    // The size delta is added to the parent's width: 32 + 64 = 96 pixels, 32 more on each side.
    // Without clipping the green would run to x 64 and hide the red probed at x 48.
    wide.set_size_delta({64.0f, 0.0f});  // reaches past both sides of the viewport
    content.add_component<Image>().set_color(Color(0, 1, 0));

    // Created first but sorted below: its red shows only where the green does not.
    GameObject& high = engine.scene().create_object("high");
    high.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
    GameObject& under = engine.scene().create_object("under", &high);
    under.add_component<RectTransform>().fill_parent();
    under.add_component<Image>().set_color(Color(1, 0, 0));

    const RgbaImage drawn = draw();
    EXPECT_TRUE(pixel_is(drawn, {16, 32, green}));
    EXPECT_TRUE(pixel_is(drawn, {48, 32, red}));
}

// halves.svg is 40x20: a red square on the left, a half-transparent blue
// quarter at the top right. Covering a 32x32 rect it grows to 64x32 and is cut
// at the rect, which keeps the sprite's middle.
TEST_F(SceneRendererTest, CoveringImageKeepsItsAspectAndStaysInItsRect) {
    // The image needs the sprite's own size to keep its aspect, and this service supplies it, so
    // it is set before the draw.
    engine.scene().set_service<SpriteSizeProvider>(std::make_shared<SvgSpriteSizes>(test::sdl_fixture("")));
    GameObject& root = engine.scene().create_object("canvas");
    root.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
    GameObject& widget = engine.scene().create_object("background", &root);
    widget.add_component<RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {32, 32});
    auto& image = widget.add_component<Image>();
    image.set_sprite("halves");
    image.set_cover(true);

    const RgbaImage drawn = draw();
    const TextColor half_blue{0, 0, 128, 255};
    // The rect covers 16..48 both ways, and the grown sprite would span x 0..64. Its middle, x 32,
    // divides red from blue, and the blue ends at y 32, half of the height. The points at x 8 and
    // x 56 would be red and blue if the image were not cut at the rect. Half-transparent blue over
    // black gives 128.
    for (const Probe& p : std::vector<Probe>{{24, 32, red},
                                             {40, 20, half_blue},
                                             {40, 44, background},
                                             {8, 32, background},
                                             {56, 20, background}})
        EXPECT_TRUE(pixel_is(drawn, p, 8));
}

TEST_F(SceneRendererTest, TextDrawsInsideItsRect) {
    FontLibrary fonts;
    // Without usable fonts there is nothing to draw, so the test is skipped rather than failed.
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    // The fixture's own renderer has no fonts, so this one is built on the same target. It is
    // declared after fonts and so is destroyed before them.
    SceneRenderer with_fonts{target.renderer.get(), test::sdl_fixture(""), &fonts};
    GameObject& root = engine.scene().create_object("canvas");
    root.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
    GameObject& label = engine.scene().create_object("label", &root);
    // Places the label in the top left corner, covering x 0..32 and y 0..32.
    label.add_component<RectTransform>().place({0.0f, 1.0f}, {0.0f, 1.0f}, {}, {32.0f, 32.0f});
    auto& text = label.add_component<Text>();
    // Mixes bold markup, Latin letters and a Hangul syllable, so one label takes in styled text
    // and two scripts.
    text.set_text("<b>Hi</b> 한");
    text.set_font_size(12.0f);

    const RgbaImage drawn = draw_with(with_fonts);
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Faint pixels, such as the soft edges of glyphs, count neither as inside nor as
            // outside.
            if (drawn.at(x, y).r < 64) continue;
            (x < 32 && y < 32 ? inside : outside)++;
        }
    }
    // The exact glyph shapes depend on the fonts, so the test asks just for some text inside the
    // rect and none beyond it.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

// A frame that comes out as the last one drawn is left as it is (the target still holds
// it); any change to what shows is drawn.
TEST_F(SceneRendererTest, AnUnchangedFrameIsNotDrawnAgain) {
    GameObject& cam = engine.scene().create_object("camera");
    auto& camera = cam.add_component<Camera2D>();
    camera.set_orthographic_size(4.0f);
    GameObject& obj = engine.scene().create_object("sprite");
    auto& sprite = obj.add_component<SpriteRenderer>();
    sprite.set_size({4.0f, 2.0f});
    sprite.set_color(Color(1, 0, 0));
    SDL_Renderer* target_renderer = target.renderer.get();
    // Fills the target with blue behind the renderer's back. If the next call skips drawing, the
    // blue stays; if it draws, the scene covers it.
    const auto paint_over = [&] {
        SDL_SetRenderDrawColor(target_renderer, 0, 0, 255, 255);
        SDL_RenderClear(target_renderer);
    };
    // There is no earlier frame to match, so the first call has to draw; the second finds the same
    // frame and does not.
    ASSERT_TRUE(renderer.render_if_changed(engine.scene()));
    EXPECT_FALSE(renderer.render_if_changed(engine.scene()));
    paint_over();
    EXPECT_FALSE(renderer.render_if_changed(engine.scene()));
    EXPECT_TRUE(pixel_is(read_renderer_pixels(target_renderer), {32, 32, blue}));  // left as it was
    // Makes the next call draw although the scene is the same, which is needed when something else
    // has overwritten the target.
    renderer.redraw();
    EXPECT_TRUE(renderer.render_if_changed(engine.scene()));
    EXPECT_TRUE(pixel_is(read_renderer_pixels(target_renderer), {32, 32, red}));

    struct Change {
        const char* name;
        std::function<void()> apply;
        Probe probe;
    };
    // The changes add up, so their order matters: the hidden sprite's probe expects the blue
    // background set by the case before it.
    const Change changes[] = {
        {"moved",
         [&] {
             obj.transform().set_position({1.0f, 0.0f, 0.0f});
         },
         {46, 32, red}},
        {"tinted", [&] { sprite.set_color(Color(0, 1, 0)); }, {46, 32, green}},
        {"background", [&] { camera.set_background(Color(0, 0, 1)); }, {4, 4, blue}},
        {"hidden", [&] { obj.set_active(false); }, {46, 32, blue}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // Steps the engine with no time passing, so the change under test is the one thing that
        // differs from the last frame.
        engine.step(0.0f);
        paint_over();
        EXPECT_TRUE(renderer.render_if_changed(engine.scene()));
        EXPECT_TRUE(pixel_is(read_renderer_pixels(target_renderer), c.probe));
        // The changed frame is now the last one drawn, so asking again must not draw.
        EXPECT_FALSE(renderer.render_if_changed(engine.scene()));
    }
}

// Only the top of the frame moving: the still part below comes from a layer, and a change
// below still shows.
TEST_F(SceneRendererTest, AStillPartBelowIsKeptWhileTheTopMoves) {
    engine.scene().create_object("camera").add_component<Camera2D>().set_orthographic_size(4.0f);
    // Keeps pointers to the sprites for a later colour change, so components must not move in
    // memory while more objects are added.
    std::vector<SpriteRenderer*> below;
    for (int i = 0; i < 6; ++i) {  // six still columns across the screen
        GameObject& obj = engine.scene().create_object("still");
        // Column centres run from -3.5 to 3.5 units in steps of 1.4. Each is 8 pixels wide and as
        // tall as the view, so the mover crosses both columns and gaps.
        obj.transform().set_position({-3.5f + 1.4f * i, 0.0f, 0.0f});
        auto& sprite = obj.add_component<SpriteRenderer>();
        sprite.set_size({1.0f, 8.0f});
        sprite.set_color(Color(0, 1, 0));
        below.push_back(&sprite);
    }
    GameObject& top = engine.scene().create_object("moving");
    auto& mover = top.add_component<SpriteRenderer>();
    mover.set_size({1.0f, 1.0f});
    mover.set_color(Color(1, 0, 0));
    // Draws the mover above the columns, which keep the default order, so what changes is at the
    // end of the draw order.
    mover.set_sorting_order(1);
    // A second renderer with its own target draws the whole scene each time and serves as the
    // reference for the partial redraw.
    test::OffscreenRenderer full_target;
    SceneRenderer full{full_target.renderer.get(), test::sdl_fixture(""), nullptr};
    // With a tolerance of 0, a single pixel left behind at the mover's old place, or a wrong blend
    // at the layer's edge, is counted.
    const auto same_as_full = [&](const char* what) {
        full.render(engine.scene());
        const RgbaImage a = read_renderer_pixels(target.renderer.get());
        const RgbaImage b = read_renderer_pixels(full_target.renderer.get());
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += !pixel_is(a, {x, y, b.at(x, y)}, 0);
        EXPECT_EQ(differing, 0) << what;
    };
    // Several frames in a row change just the mover, so the columns stay the same long enough to
    // be reused, and each new position must still count as a change.
    for (int frame = 0; frame < 8; ++frame) {
        top.transform().set_position({-3.0f + 0.8f * frame, 0.5f * frame - 2.0f, 0.0f});
        engine.step(0.0f);
        EXPECT_TRUE(renderer.render_if_changed(engine.scene()));
        same_as_full("moving");
    }
    // Changes a column after the run of still frames, so a layer kept from them would show it
    // green.
    below[2]->set_color(Color(0, 0, 1));
    top.transform().set_position({0.0f, 3.0f, 0.0f});
    engine.step(0.0f);
    EXPECT_TRUE(renderer.render_if_changed(engine.scene()));
    same_as_full("a still column turned blue");
    // The third column is centred at -0.7 units, pixel 26.4, and covers about x 22 to 30, so x 28
    // is inside it. The mover is up at y 4..12, well away from y 50. This probe checks the colour
    // itself, where the comparison above just shows that both renderers agree.
    EXPECT_TRUE(pixel_is(read_renderer_pixels(target.renderer.get()), {28, 50, blue}));
}

}  // namespace
}  // namespace engine
