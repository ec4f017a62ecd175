/*
 * Checks text drawing from the font files up: which face covers which characters, how wide and
 * high text becomes, how it wraps in a box, and how drawn runs are cached. The font tests share
 * one library, and the expected values come mostly from asking it a second way, such as comparing
 * a rendered surface with its measured width. The glyph run test adds an off-screen renderer,
 * while the plain cache test needs neither fonts nor SDL.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/sdl/font_library.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/sdl/lru_cache.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/rich_text_layout.hpp"
#include "sdl/sdl_test_util.hpp"

namespace engine {
namespace {

// One library for the suite: opening CJK collections is slow.
class Fonts : public testing::Test {
protected:
    static void SetUpTestSuite() { fonts_ = std::make_unique<FontLibrary>("KR"); }
    static void TearDownTestSuite() { fonts_.reset(); }
    // Runs before each test, so missing fonts show up as the library's own error instead of as odd
    // measurements later.
    void SetUp() override { ASSERT_TRUE(fonts_->ok()) << fonts_->error(); }

    // Counts the clearly visible pixels between two columns, with x_end excluded and cut off at
    // the surface's width.
    static int opaque_pixels(SDL_Surface* s, int x_begin, int x_end) {
        int count = 0;
        for (int y = 0; y < s->h; ++y) {
            // The pitch is in bytes and may include padding, so the row is found through a byte
            // pointer before it is read as 32-bit pixels.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            // The top byte is read as alpha, which assumes 32-bit pixels with alpha in the highest
            // bits; faint edges of 128 or less are not counted.
            for (int x = x_begin; x < x_end && x < s->w; ++x) count += (row[x] >> 24) > 128;
        }
        return count;
    }

    static inline std::unique_ptr<FontLibrary> fonts_;
};

TEST_F(Fonts, FindsLatinAndCjkFaces) {
    const auto& faces = fonts_->faces();
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].family, "DejaVu Sans");
    EXPECT_EQ(faces[1].family, "Noto Sans CJK KR");
    EXPECT_EQ(faces[1].file.extension(), ".ttc");
    // A bold face of its own, not the regular one reused.
    EXPECT_GT(fonts_->measure("Hello", 20, true), fonts_->measure("Hello", 20, false));
}

TEST_F(Fonts, MixedTextSplitsByCoverageAndRendersEveryScript) {
    const std::string text = "Hi 안녕 こんにちは";
    const std::vector<FontSpan> spans = fonts_->split(text, 24, false);
    // Each span pairs a face's index with its text. The space after Hi stays with the Latin face,
    // while the one between the Korean and Japanese words stays in the CJK span.
    EXPECT_EQ(spans, (std::vector<FontSpan>{{0, "Hi "}, {1, "안녕 こんにちは"}}));

    // Marks the column where the CJK span begins, so the two pixel counts below look at each
    // script separately.
    const int latin_width = fonts_->measure("Hi ", 24, false);
    SurfacePtr surface = fonts_->render(text, 24, false, SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->w, fonts_->measure(text, 24, false));
    EXPECT_EQ(surface->h, static_cast<int>(fonts_->metrics(24, false).line_height));
    EXPECT_GT(opaque_pixels(surface.get(), 0, latin_width), 0);
    EXPECT_GT(opaque_pixels(surface.get(), latin_width, surface->w), 100);
    EXPECT_FALSE(fonts_->render("", 24, false, SDL_Color{255, 255, 255, 255}));
}

// Line heights come from one font per face resized: they must be what fonts opened at each size
// give, sizes asked in any order (best fit walks down from the largest).
TEST_F(Fonts, LineMetricsAtEverySizeAreThoseOfFontsOpenedAtIt) {
    // Opened apart from the shared library, so its fonts cannot have been resized by earlier
    // requests.
    FontLibrary fresh("KR");
    for (const bool bold : {false, true}) {
        for (const int size : {64, 63, 8, 31, 17, 13, 80, 24, 48, 21}) {
            SCOPED_TRACE(testing::Message() << "size " << size << (bold ? " bold" : ""));
            const FontMetrics m = fonts_->metrics(size, bold);
            int ascent = 0, descent = 0;
            for (std::size_t face = 0; face < fresh.faces().size(); ++face) {
                TTF_Font* f = fresh.font(face, size, bold);
                ASSERT_NE(f, nullptr);
                ascent = std::max(ascent, TTF_FontAscent(f));
                // SDL_ttf gives the descent as a negative number, hence the sign change. The line
                // takes the largest of each over all faces: ascents of 19 and 21 with descents of
                // -5 and -6 give a height of 27.
                descent = std::max(descent, -TTF_FontDescent(f));
            }
            EXPECT_EQ(m.ascent, static_cast<float>(ascent));
            EXPECT_EQ(m.line_height, static_cast<float>(ascent + descent));
            EXPECT_EQ(fonts_->split("Hi 안녕", size, bold), (std::vector<FontSpan>{{0, "Hi "}, {1, "안녕"}}));
        }
    }
}

TEST_F(Fonts, LayoutWithRealFontsStaysInsideTheBox) {
    const TextStyle base{{255, 255, 255, 255}, 28.0f, false};
    TextLayoutOptions options;
    options.box_width = 150.0f;
    options.box_height = 400.0f;
    const TextLayout layout =
        layout_rich_text(parse_rich_text("Hello <b>world</b> 안녕하세요 こんにちは", base), base, options,
                         FontMeasurer(*fonts_));
    // Without this, a layout with no lines would pass the width check; three lines also show that
    // the text really wrapped.
    ASSERT_GE(layout.lines.size(), 3u);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, options.box_width);
}

TEST_F(Fonts, GlyphRunCacheReusesTexturesAndEvicts) {
    test::OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.renderer) << SDL_GetError();
    // Room for two runs only, so the third distinct one below must push another out.
    TextRenderer text(offscreen.renderer.get(), *fonts_, 2);
    const TextColor white{255, 255, 255, 255};
    const GlyphRunTexture* hello = text.run_texture("Hello", 20, false, white);
    ASSERT_NE(hello, nullptr);
    EXPECT_GT(hello->width, 0);
    // Only the opacity differs: same texture.
    EXPECT_EQ(text.run_texture("Hello", 20, false, TextColor{255, 255, 255, 40}), hello);
    // Colour is part of the key even though opacity is not, so red text gets a texture of its own
    // and the cache is now full.
    EXPECT_NE(text.run_texture("Hello", 20, false, TextColor{255, 0, 0, 255}), hello);
    EXPECT_EQ(text.cached_runs(), 2u);
    text.run_texture("안녕", 20, false, white);
    EXPECT_EQ(text.cached_runs(), 2u);
    EXPECT_EQ(text.run_texture("", 20, false, white), nullptr);
}

TEST(LruCache, ForgetsTheLeastRecentlyUsed) {
    LruCache<std::string, int> cache(2);
    cache.insert("a", 1);
    cache.insert("b", 2);
    ASSERT_NE(cache.find("a"), nullptr);  // a is now newer than b
    // The cache is full at two, and the lookup above refreshed a, so b is the entry to go.
    cache.insert("c", 3);
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_EQ(*cache.find("c"), 3);
    cache.insert("a", 10);  // replacing does not grow the cache
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(*cache.find("a"), 10);
}

}  // namespace
}  // namespace engine
