#include <gtest/gtest.h>

#include <string>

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
