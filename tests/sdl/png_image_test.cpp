/*
 * Checks PNG files by writing an image and reading it back, and checks the image comparison on
 * small flat images with known changes. Pixels are four bytes each, r, g, b, a, row by row from
 * the top, and the tests edit them by byte index.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base_temp_dir.hpp"
#include "platform/sdl/png_image.hpp"

namespace engine {
namespace {

RgbaImage filled(int w, int h, TextColor c) {
    RgbaImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    return image;
}

TEST(PngImage, WritesAndReadsBackTheSamePixels) {
    RgbaImage image = filled(5, 3, {10, 200, 30, 255});
    // Pixel 7 of a 5-wide image is x 2, y 1 (7 = 1 * 5 + 2), so swapped axes or rows would move
    // it.
    image.pixels[4 * 7 + 0] = 250;  // one odd pixel, so rows and order matter
    image.pixels[4 * 2 + 3] = 128;  // and one half-transparent one
    base_test::TempDir temp;        // its own folder, so overlapping runs do not share the file
    const auto file = temp.path() / "round_trip.png";
    std::string error;
    ASSERT_TRUE(write_png(file, image, error)) << error;
    const auto back = read_png(file, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->width, 5);
    ASSERT_EQ(back->height, 3);
    EXPECT_EQ(back->at(2, 1), image.at(2, 1));
    EXPECT_EQ(back->at(0, 0), image.at(0, 0));
    // The colour of the half-transparent pixel may be off by 2 for rounding, but its alpha must be
    // exact.
    EXPECT_NEAR(back->at(2, 0).g, 200, 2);
    EXPECT_EQ(back->at(2, 0).a, 128);
}

TEST(PngImage, ReadingAMissingFileNamesIt) {
    std::string error;
    EXPECT_FALSE(read_png("/no/such/shot.png", error));
    EXPECT_NE(error.find("/no/such/shot.png"), std::string::npos);
}

// The share is changed pixels over all pixels; the mean spreads the change over all four channels.
// Two pixels off by 100 in a 10x10 image give 2 / 100 = 0.02 and 200 / 400 = 0.5.
struct CompareCase {
    const char* name;
    int changed_pixels;
    int delta;
    double share;
    double mean;
};

TEST(CompareImages, CountsPixelsBeyondTheThresholdAndAveragesEveryChannel) {
    const CompareCase cases[] = {
        {"identical", 0, 0, 0.0, 0.0},
        {"noise under the threshold", 10, 4, 0.0, 10 * 4 / (100.0 * 4)},
        {"two real changes", 2, 100, 0.02, 2 * 100 / (100.0 * 4)},
    };
    const RgbaImage expected = filled(10, 10, {100, 100, 100, 255});
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        RgbaImage actual = expected;
        // Changes red alone in the first pixels; 100 + 100 still fits in a byte.
        for (int p = 0; p < c.changed_pixels; ++p) actual.pixels[static_cast<std::size_t>(p) * 4] += c.delta;
        // With a threshold of 8, a delta of 4 is left out of the share but still counts in the
        // mean, 40 / 400 = 0.1.
        const ImageDifference d = compare_images(actual, expected, 8);
        ASSERT_TRUE(d.same_size);
        EXPECT_DOUBLE_EQ(d.differing_share, c.share);
        EXPECT_DOUBLE_EQ(d.mean_channel_difference, c.mean);
        if (c.share > 0) {
            // Pixel 0 is among the changed ones, so the difference image marks it in solid red.
            EXPECT_EQ(d.diff.at(0, 0), (TextColor{255, 0, 0, 255}));
        }
    }
    EXPECT_FALSE(compare_images(filled(10, 9, {}), expected, 8).same_size);
}

}  // namespace
}  // namespace engine
