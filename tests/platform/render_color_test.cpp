// Colours as scene data writes them: hex with or without alpha, and names.

#include <gtest/gtest.h>

#include <optional>

#include "platform/render/color.hpp"

namespace {

using engine::Color;

// An empty expected value means that the text must be rejected.
struct ColorCase {
    const char* text;
    std::optional<Color> expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ColorParse : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorParse, HexAndNames) {
    const ColorCase& c = GetParam();
    std::optional<Color> got = Color::parse(c.text);
    // Stops the test on a mismatch, so the dereferences below are reached only when both sides
    // hold a colour.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (!got) return;
    // The tolerance is about a quarter of one 8-bit step (1/255 is 0.0039), so a channel that is
    // off by one fails.
    EXPECT_NEAR(got->r, c.expected->r, 1e-3f) << c.text;
    EXPECT_NEAR(got->g, c.expected->g, 1e-3f) << c.text;
    EXPECT_NEAR(got->b, c.expected->b, 1e-3f) << c.text;
    EXPECT_NEAR(got->a, c.expected->a, 1e-3f) << c.text;
}

// The rejected texts each break one thing: four digits, digits that are not hex, a missing '#', a
// name with an extra letter, and nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorParse,
    ::testing::Values(ColorCase{"#ff8000", Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)},
                      ColorCase{"#FF800040", Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f)},
                      ColorCase{"Red", Color(1.0f, 0.0f, 0.0f)}, ColorCase{"clear", Color::clear()},
                      ColorCase{"#ff80", std::nullopt}, ColorCase{"#gg0000", std::nullopt},
                      ColorCase{"ff8000", std::nullopt}, ColorCase{"redd", std::nullopt},
                      ColorCase{"", std::nullopt}));

TEST(ColorBytes, ClampAndRound) {
    // Channels outside 0 to 1 are clamped. 0.5 * 255 is 127.5 and 0.999 * 255 is 254.7, so plain
    // truncation would give 127 and 254 instead of 128 and 255.
    auto bytes = Color(1.2f, 0.5f, -0.1f, 0.999f).to_rgba8();
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 128);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 255);
}

}  // namespace
