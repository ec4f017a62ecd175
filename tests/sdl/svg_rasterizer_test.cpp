#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sprite_texture_cache.hpp"
#include "platform/sdl/svg_rasterizer.hpp"
#include "sdl/sdl_test_util.hpp"

namespace engine {
namespace {

using test::sdl_fixture;

TEST(SvgRasterizer, ScalesTheViewBoxAndGivesStraightAlpha) {
    // Left half opaque red, top right quarter half-transparent blue, the rest empty.
    const SvgRaster raster = rasterize_svg(sdl_fixture("halves.svg"), SvgRequest{2.0f});
    ASSERT_TRUE(raster.ok()) << raster.error;
    ASSERT_EQ(raster.image.width, 80);
    ASSERT_EQ(raster.image.height, 40);
    EXPECT_EQ(raster.image.at(10, 20), (TextColor{255, 0, 0, 255}));
    const TextColor blue = raster.image.at(60, 10);
    EXPECT_EQ(blue.r, 0);
    EXPECT_EQ(blue.g, 0);
    EXPECT_EQ(blue.b, 255);  // premultiplied data would read about 128 here
    EXPECT_NEAR(blue.a, 128, 1);
    EXPECT_EQ(raster.image.at(60, 30).a, 0);
}

// Every premultiplied value back to straight alpha, rounded to the nearest, each channel in its place.
TEST(SvgRasterizer, StraightAlphaForEveryCoverage) {
    std::vector<std::uint32_t> words;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c <= a; c += 5) words.push_back(a << 24 | c << 16 | (a - c) << 8 | c / 2);
    const int width = static_cast<int>(words.size());
    const RgbaImage image =
        unpremultiply_argb32(reinterpret_cast<const unsigned char*>(words.data()), width, 1, width * 4);
    const auto straight = [](std::uint32_t c, std::uint32_t a) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
    for (int x = 0; x < width; ++x) {
        const std::uint32_t w = words[static_cast<std::size_t>(x)], a = w >> 24;
        const TextColor got = image.at(x, 0);
        ASSERT_EQ(got,
                  (TextColor{static_cast<std::uint8_t>(straight(w >> 16 & 0xff, a)),
                             static_cast<std::uint8_t>(straight(w >> 8 & 0xff, a)),
                             static_cast<std::uint8_t>(straight(w & 0xff, a)), static_cast<std::uint8_t>(a)}))
            << "word " << std::hex << w;
    }
}

TEST(SvgRasterizer, PrefersTheDocumentSizeAndFitsBoxesKeepingAspect) {
    const SvgSizeResult natural = svg_natural_size(sdl_fixture("sized.svg"));
    ASSERT_TRUE(natural.ok()) << natural.error;
    EXPECT_FLOAT_EQ(natural.size.width, 100.0f);
    EXPECT_FLOAT_EQ(natural.size.height, 50.0f);

    const SvgRaster fitted = rasterize_svg(sdl_fixture("sized.svg"), SvgRequest{1.0f, 30, 30});
    ASSERT_TRUE(fitted.ok()) << fitted.error;
    EXPECT_EQ(fitted.image.width, 30);
    EXPECT_EQ(fitted.image.height, 15);
    EXPECT_EQ(fitted.image.at(29, 14), (TextColor{0, 255, 0, 255}));
}

// A sprite drawn out of its own aspect is rasterised stretched, so it is copied pixel for pixel.
TEST(SvgRasterizer, StretchesOverTheWholeBoxWhenAsked) {
    const SvgRaster stretched = rasterize_svg(sdl_fixture("halves.svg"), SvgRequest{1.0f, 30, 30, true});
    ASSERT_TRUE(stretched.ok()) << stretched.error;
    EXPECT_EQ(stretched.image.width, 30);
    EXPECT_EQ(stretched.image.height, 30);
    EXPECT_EQ(stretched.image.at(14, 29), (TextColor{255, 0, 0, 255}));  // the red half, full height
    EXPECT_EQ(stretched.image.at(16, 2).a, 128);                         // the blue quarter, top half
    EXPECT_EQ(stretched.image.at(16, 13).a, 128);
    EXPECT_EQ(stretched.image.at(16, 16).a, 0);
}

TEST(SvgRasterizer, ErrorsNameTheFile) {
    for (const char* name : {"missing.svg", "broken.svg", "unsized.svg"}) {
        SCOPED_TRACE(name);
        const SvgRaster raster = rasterize_svg(sdl_fixture(name), SvgRequest{});
        EXPECT_FALSE(raster.ok());
        EXPECT_NE(raster.error.find(name), std::string::npos) << raster.error;
        EXPECT_TRUE(raster.image.empty());
    }
}

class SpriteTextures : public testing::Test {
protected:
    test::OffscreenRenderer offscreen;
    SpriteTextureCache cache{offscreen.renderer.get()};

    static PixelSize texture_size(SDL_Texture* texture) {
        PixelSize s;
        SDL_QueryTexture(texture, nullptr, nullptr, &s.width, &s.height);
        return s;
    }
};

TEST_F(SpriteTextures, CreatesEachPathAndSizeOnce) {
    ASSERT_TRUE(offscreen.renderer) << SDL_GetError();
    SDL_Texture* first = cache.get(sdl_fixture("halves.svg"), PixelSize{40, 20});
    ASSERT_NE(first, nullptr) << cache.last_error();
    EXPECT_EQ(cache.get(sdl_fixture("halves.svg"), PixelSize{40, 20}), first);
    EXPECT_EQ(cache.texture_count(), 1u);

    SDL_Texture* scaled = cache.get_scaled(sdl_fixture("halves.svg"), 0.5f);
    ASSERT_NE(scaled, nullptr) << cache.last_error();
    EXPECT_NE(scaled, first);
    EXPECT_EQ(texture_size(scaled), (PixelSize{20, 10}));
    EXPECT_EQ(cache.texture_count(), 2u);
}

// A still sprite gets a texture of its exact size; while its size moves it shares a
// stepped one, until the size holds for a frame. (halves.svg is 2:1, as are the sizes.)
TEST_F(SpriteTextures, ExactSizeOnceTheSizeHoldsSteppedWhileItMoves) {
    ASSERT_TRUE(offscreen.renderer) << SDL_GetError();
    struct Ask {
        PixelSize exact, stepped, expected;
    };
    const std::vector<std::vector<Ask>> frames = {
        // The sprite's first frame: every size made exact at once.
        {{{40, 20}, {48, 24}, {40, 20}}, {{60, 30}, {64, 32}, {60, 30}}},
        {{{40, 20}, {48, 24}, {40, 20}}},
        {{{42, 21}, {48, 24}, {48, 24}}},  // the size moved: the shared stepped texture
        {{{44, 22}, {48, 24}, {48, 24}}},
        {{{44, 22}, {48, 24}, {44, 22}}},                                  // held for a frame: exact again
        {{{40, 20}, {48, 24}, {40, 20}}, {{60, 30}, {64, 32}, {60, 30}}},  // kept exact ones at once
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        cache.begin_frame();
        for (const Ask& ask : frames[i]) {
            SDL_Texture* t = cache.get_for_screen(sdl_fixture("halves.svg"), ask.exact, ask.stepped);
            ASSERT_NE(t, nullptr) << cache.last_error();
            EXPECT_EQ(texture_size(t), ask.expected);
        }
    }
}

// Over the budget, the textures unused longest go; one drawn this frame never does, even
// when the frame alone needs more than the budget.
TEST_F(SpriteTextures, StayWithinTheBudgetButKeepWhatTheFrameDraws) {
    ASSERT_TRUE(offscreen.renderer) << SDL_GetError();
    // Any two of these fit, no three.
    const PixelSize a{40, 20}, b{42, 21}, c{44, 22}, d{38, 19}, e{36, 18};
    constexpr std::size_t budget = 2 * 44 * 22 * 4;
    SpriteTextureCache small{offscreen.renderer.get(), budget};
    const auto get = [&](PixelSize size) { return small.get(sdl_fixture("halves.svg"), size); };
    small.begin_frame();
    SDL_Texture* first_a = get(a);
    get(b);
    small.begin_frame();
    EXPECT_EQ(get(a), first_a);
    small.begin_frame();
    get(a);
    get(c);  // b, unused longest, goes
    EXPECT_EQ(small.texture_count(), 2u);
    EXPECT_LE(small.texture_bytes(), budget);
    EXPECT_EQ(get(a), first_a);
    small.begin_frame();
    SDL_Texture* drawn[] = {get(d), get(b), get(e)};
    EXPECT_EQ(small.texture_count(), 3u);  // past the budget: all three are drawn this frame
    EXPECT_EQ(get(d), drawn[0]);
    EXPECT_EQ(get(b), drawn[1]);
    EXPECT_EQ(get(e), drawn[2]);
    small.begin_frame();
    get(a);
    EXPECT_LE(small.texture_bytes(), budget);
}

TEST_F(SpriteTextures, BrokenSpritesGiveNullAndAreNotRetried) {
    ASSERT_TRUE(offscreen.renderer) << SDL_GetError();
    EXPECT_EQ(cache.get(sdl_fixture("broken.svg"), PixelSize{10, 10}), nullptr);
    EXPECT_NE(cache.last_error().find("broken.svg"), std::string::npos);
    EXPECT_EQ(cache.get(sdl_fixture("broken.svg"), PixelSize{10, 10}), nullptr);
    EXPECT_EQ(cache.texture_count(), 1u);
    EXPECT_EQ(cache.get_scaled(sdl_fixture("unsized.svg"), 1.0f), nullptr);
    EXPECT_NE(cache.last_error().find("unsized.svg"), std::string::npos);
}

}  // namespace
}  // namespace engine
