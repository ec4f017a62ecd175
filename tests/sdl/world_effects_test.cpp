/*
 * Draws combat text, particles, textured lines and sprite materials into a small image and checks
 * the pixels. Most tests walk a table: they reset the scene, build one object, apply the case's
 * values, draw, and probe points whose colour follows from the 8-pixel unit. Combat text is the
 * exception: it keeps one system for its whole table and lets each text expire before the next is
 * spawned. It is also judged by counting lit pixels, since the exact shape of the glyphs depends
 * on the font.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/camera2d.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_burst.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/font_library.hpp"
#include "sdl/render_probe.hpp"

namespace engine {
namespace {

using test::background;
using test::blue;
using test::pixel_is;
using test::Probe;
using test::red;
using test::white;

// The camera shows 8 units over 64 pixels: 8 pixels a unit, the origin at (32, 32).
class WorldEffectsTest : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        reset();
    }
    // Clearing removes the camera too, so a new one is made each time. References to objects from
    // before the call must not be used after it.
    void reset() {
        engine.scene().clear();
        engine.scene().create_object("camera").add_component<Camera2D>().set_orthographic_size(4.0f);
    }
};

struct LitPixels {
    int inside = 0;  // inside the box around where the text belongs
    int outside = 0;
    TextColor brightest{0, 0, 0, 0};
};

// Counts pixels whose channels sum to at least 48 of 765, which leaves out near-black ones. The
// brightest is taken over the whole image, not just the box, because it most likely lies in a
// solid stroke, where the edge does not blend with the background. With nothing lit it stays all
// zero.
LitPixels lit_pixels(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    LitPixels lit;
    int best = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const TextColor c = image.at(x, y);
            const int sum = c.r + c.g + c.b;
            if (sum < 48) continue;
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? lit.inside : lit.outside)++;
            if (sum > best) {
                best = sum;
                lit.brightest = c;
            }
        }
    }
    return lit;
}

// World y points up and screen y down: (-2, 2) lands on pixel (16, 16), the middle of the top left
// quadrant.
struct TextCase {
    const char* style;
    Vec2 world;
    int x0, y0, x1, y1;  // the screen quadrant the text must stay in
};

TEST_F(WorldEffectsTest, CombatTextShowsAtItsPlaceInItsStyleColourUntilItsLifetimeEnds) {
    FontLibrary fonts;
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    SceneRenderer with_fonts{target.renderer.get(), test::sdl_fixture(""), &fonts};
    const TextCase cases[] = {
        {"heal", {-2.0f, 2.0f}, 0, 0, 32, 32},
        {"player-damage", {2.0f, -2.0f}, 32, 32, 64, 64},
    };
    // Systems outlive the scene's objects, so one serves every case.
    auto& texts = engine.scene().add_system<CombatText>();
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.style);
        // A copy: the changes below take effect only through set_style, which must come before
        // spawn.
        CombatTextStyle style = texts.style(c.style);
        style.height = 2.0f;  // 16 pixels: big enough to have solid strokes
        style.rise_speed = 0.0f;
        texts.set_style(style);
        texts.spawn("88", c.world, c.style);

        const LitPixels shown = lit_pixels(draw_with(with_fonts), c.x0, c.y0, c.x1, c.y1);
        EXPECT_GT(shown.inside, 20);
        EXPECT_EQ(shown.outside, 0);
        const auto want = style.color.to_rgba8();
        const TextColor expected{want[0], want[1], want[2], 255};
        // Wraps the brightest colour in a 1x1 image so that pixel_is can compare it, here with a
        // tolerance of 24. Alpha is 255 on both sides, so only the colour counts.
        EXPECT_TRUE(pixel_is(RgbaImage{1, 1, {shown.brightest.r, shown.brightest.g, shown.brightest.b, 255}},
                             {0, 0, expected}, 24));

        // Exactly one lifetime must be enough to end the text. This also leaves the image dark for
        // the next case, whose outside count would otherwise include this text.
        texts.advance(style.lifetime);
        const LitPixels gone = lit_pixels(draw_with(with_fonts), 0, 0, 64, 64);
        EXPECT_EQ(gone.inside, 0);
    }
}

struct ParticleCase {
    const char* name;
    std::function<void(ParticleSettings&)> setup;
    float elapsed;
    std::vector<Probe> probes;
};

// One white particle, 2 units wide, living 1 second, at the origin.
TEST_F(WorldEffectsTest, ParticlesDrawWhereTheyAreAndVanishWhenTheyExpire) {
    // At 2 units a second for 0.999 seconds the particle moves about 16 pixels, from x 32 to 48.
    // It then covers roughly 40..56, so its old centre is background. The case stops just short of
    // 1 second because the particle expires there.
    const auto moving = [](ParticleSettings& s) {
        s.speed_min = s.speed_max = 2.0f;
        s.direction_deg = 0.0f;
        s.spread_deg = 0.0f;
    };
    const ParticleCase cases[] = {
        {"fresh", [](ParticleSettings&) {}, 0.0f, {{32, 32, white}, {32, 40, background}}},
        {"half way", [](ParticleSettings&) {}, 0.5f, {{32, 32, white}}},
        {"moved right", moving, 1.0f - 1e-3f, {{48, 32, white}, {32, 32, background}}},
        {"expired", [](ParticleSettings&) {}, 1.0f, {{32, 32, background}}},
        {"tinted",
         [](ParticleSettings& s) { s.color_start = s.color_end = Color(0, 0, 1); },
         0.0f,
         {{32, 32, blue}}},
    };
    for (const ParticleCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        auto& burst = engine.scene().create_object("sparks").add_component<ParticleBurst>();
        ParticleSettings& s = burst.settings();
        // Equal minimum and maximum leave nothing to chance, and equal start and end values keep
        // size and colour constant over the particle's life. The case's setup runs afterwards so
        // that it can override these.
        s.lifetime_min = s.lifetime_max = 1.0f;
        s.speed_min = s.speed_max = 0.0f;
        s.drag = 0.0f;
        s.size_start = s.size_end = 2.0f;
        s.color_start = s.color_end = Color::white();
        c.setup(s);
        burst.emit(1);
        burst.simulate(c.elapsed);
        const RgbaImage drawn = draw();
        for (const Probe& p : c.probes) EXPECT_TRUE(pixel_is(drawn, p));
    }
}

struct LineCase {
    const char* name;
    float scale;
    float offset;
    std::vector<Probe> probes;
};

// A red-and-blue strip along x from -3 to 3 (pixels 8..56), 2 units wide.
TEST_F(WorldEffectsTest, LinesRepeatAndScrollTheirTexture) {
    // The texture is red in its left half and blue in its right. A point at fraction t along the
    // strip shows the texture at t * scale + offset, wrapped to 0..1. With scale 2 and offset
    // -0.25, pixel 20 has t = 0.25 and reads 0.25, red; pixel 10 has t = 0.04 and reads -0.17,
    // which wraps to 0.83, blue.
    const LineCase cases[] = {
        {"once", 1.0f, 0.0f, {{14, 32, red}, {28, 32, red}, {36, 32, blue}, {50, 32, blue}}},
        {"three repeats",
         3.0f,
         0.0f,
         {{12, 32, red}, {20, 32, blue}, {28, 32, red}, {36, 32, blue}, {44, 32, red}, {52, 32, blue}}},
        {"scrolled half a copy", 1.0f, 0.5f, {{14, 32, blue}, {28, 32, blue}, {36, 32, red}, {50, 32, red}}},
        {"scrolled back",
         2.0f,
         -0.25f,
         {{10, 32, blue}, {20, 32, red}, {32, 32, blue}, {44, 32, red}, {53, 32, blue}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        auto& line = engine.scene().create_object("beam").add_component<LineRenderer>();
        line.set_positions({Vec3{-3.0f, 0.0f, 0.0f}, Vec3{3.0f, 0.0f, 0.0f}});
        line.set_width(2.0f);
        line.set_texture("red_blue");
        line.set_texture_scale_x(c.scale);
        line.set_texture_offset_x(c.offset);
        const RgbaImage drawn = draw();
        for (const Probe& p : c.probes) EXPECT_TRUE(pixel_is(drawn, p));
        // Left of the strip's start at 8: repeating the texture must not draw past the ends.
        EXPECT_TRUE(pixel_is(drawn, {4, 32, background}));
    }
}

struct MaterialCase {
    const char* name;
    const char* property;
    float value;
    TextColor left;  // the sprite's red half, over black
};

// The red-and-blue sprite 4x2 at the origin: its red half covers x 16..32.
TEST_F(WorldEffectsTest, MaterialFadesFlashAndFadeSprites) {
    // A half flash mixes red evenly with white: green and blue rise from 0 to 128. In the half
    // dissolved case, fading leaves red at about 128 and the glow adds about 64 to each channel,
    // giving 191, 64, 64. A property the material does not know must leave the sprite as it was.
    const MaterialCase cases[] = {
        {"no flash", "_AddColorFade", 0.0f, red},
        {"full flash", "_AddColorFade", 1.0f, white},
        {"half flash", "_AddColorFade", 0.5f, {255, 128, 128, 255}},
        {"melted away", "_FullDistortionFade", 1.0f, background},
        {"dissolved away", "_FullGlowDissolveFade", 1.0f, background},
        // Half faded over black, with a glow on top.
        {"half dissolved", "_FullGlowDissolveFade", 0.5f, {191, 64, 64, 255}},
        {"unknown property", "_Shine", 1.0f, red},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        auto& sprite = engine.scene().create_object("icon").add_component<SpriteRenderer>();
        sprite.set_sprite("red_blue");
        sprite.set_size({4.0f, 2.0f});
        sprite.material().set_float(c.property, c.value);
        const RgbaImage drawn = draw();
        EXPECT_TRUE(pixel_is(drawn, {24, 32, c.left}, 4));
        EXPECT_TRUE(pixel_is(drawn, {8, 32, background}));
    }
}

TEST_F(WorldEffectsTest, StepsDrawSeparatorsAcrossTheBar) {
    auto& bar = engine.scene().create_object("hp").add_component<SpriteRenderer>();
    bar.set_size({8.0f, 2.0f});
    bar.set_color(Color(1, 0, 0));
    bar.material().set_float("_Steps", 4.0f);
    const RgbaImage drawn = draw();
    // Separators at 16, 32 and 48; the segments between stay red.
    for (const int x : {16, 32, 48}) {
        SCOPED_TRACE(x);
        // A separator may fall on either side of the boundary, so the darker of the two
        // neighbouring pixels counts. The limit of 160 is well below the 255 of a plain red
        // segment.
        EXPECT_LT(std::min(drawn.at(x - 1, 32).r, drawn.at(x, 32).r), 160);
    }
    for (const int x : {8, 24, 40, 56}) EXPECT_TRUE(pixel_is(drawn, {x, 32, red}));
}

}  // namespace
}  // namespace engine
