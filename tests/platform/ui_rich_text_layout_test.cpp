/*
 * Checks how parsed markup is broken into lines, aligned in a box, set on a baseline and shrunk to
 * fit. Markup goes through lay_out(), which parses it and lays it out with a fake measurer whose
 * glyph widths are simple fractions of the font size, so expected positions can be worked out by
 * hand and no font is needed. Line breaking and alignment are tables of cases; the remaining tests
 * cover mixed sizes, best fit and empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rich_text.hpp"
#include "platform/ui/rich_text_layout.hpp"
#include "platform/ui/rich_text_utf8.hpp"

namespace engine {
namespace {

// Half an em for anything below U+1100, a full em for CJK and the rest.
class FakeMeasurer : public TextMeasurer {
public:
    // At the base size of 20, a Latin letter or a space is 10 wide and a CJK character 20. Bold is
    // ignored, so it cannot shift a break.
    [[nodiscard]] float advance(std::string_view utf8, float size, bool) const override {
        float w = 0.0f;
        for_each_utf8(utf8, [&](const Utf8Char& c) { w += c.code < 0x1100 ? size * 0.5f : size; });
        return w;
    }
    // The ascent is 0.8 of the size and the line height the full size.
    [[nodiscard]] FontMetrics metrics(float size, bool) const override { return {size * 0.8f, size}; }
};

const TextStyle k_base{{255, 255, 255, 255}, 20.0f, false};

// The same base style goes to the parser and to the layout, so both start from size 20.
TextLayout lay_out(const std::string& markup, const TextLayoutOptions& options) {
    return layout_rich_text(parse_rich_text(markup, k_base), k_base, options, FakeMeasurer{});
}

// Joins the runs of each line, so the comparison does not depend on where style changes split the
// text.
std::vector<std::string> line_texts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (const PlacedRun& run : line.runs) text += run.text;
        lines.push_back(text);
    }
    return lines;
}

struct BreakCase {
    const char* name;
    const char* markup;
    float box_width;
    bool wrap;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(RichTextBreaking, BreaksLines) {
    const BreakCase& c = GetParam();
    TextLayoutOptions options;
    options.box_width = c.box_width;
    options.box_height = 1000.0f;
    options.wrap = c.wrap;
    const TextLayout layout = lay_out(c.markup, options);
    EXPECT_EQ(line_texts(layout), c.lines);
    // Without wrapping a line may overflow: "aaa bbb ccc" is 110 wide in a box of 20.
    if (c.wrap) {
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.box_width);
    }
}

// Widths explain the breaks. "The quick" is 90, and " brown" would bring it to 150. Five kana fit
// in 100, but "、" may not start a line, so "は" moves down with it. "あいう「" would fill 80 exactly,
// yet an opening bracket may not end a line. A final newline leaves an empty last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextBreaking,
    testing::Values(
        BreakCase{"english_at_spaces", "The quick brown fox", 100, true, {"The quick", "brown fox"}},
        BreakCase{"word_split_over_runs", "<b>Hel</b>lo world", 60, true, {"Hello", "world"}},
        BreakCase{"overlong_word_by_characters", "abcdefghijklmno", 100, true, {"abcdefghij", "klmno"}},
        BreakCase{"forced_breaks_and_empty_lines", "a\n\nb\n", 100, true, {"a", "", "b", ""}},
        BreakCase{"crlf_is_one_break", "a\r\nb", 100, true, {"a", "b"}},
        BreakCase{"lone_carriage_return_dropped", "ab\rcd", 100, true, {"abcd"}},
        BreakCase{"leading_spaces_kept", "  ab", 100, true, {"  ab"}},
        BreakCase{"no_wrap_only_forced", "aaa bbb ccc\nd", 20, false, {"aaa bbb ccc", "d"}},
        BreakCase{
            "korean_between_syllables", "안녕하세요 반갑습니다", 80, true, {"안녕하세", "요 반갑", "습니다"}},
        BreakCase{"japanese_closing_punctuation_stays",
                  "こんにちは、世界。",
                  100,
                  true,
                  {"こんにち", "は、世界。"}},
        BreakCase{"japanese_opening_bracket_moves_down", "あいう「えお」", 80, true, {"あいう", "「えお」"}},
        BreakCase{"latin_then_cjk", "HP 回復", 50, true, {"HP 回", "復"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float first_x;
    float second_x;
    float first_y;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(RichTextAlignment, OffsetsLinesInTheBox) {
    const AlignCase& c = GetParam();
    TextLayoutOptions options;
    options.box_width = 100.0f;
    options.box_height = 100.0f;
    options.horizontal = c.horizontal;
    options.vertical = c.vertical;
    // Lines 20 and 40 wide, 20 high each.
    const TextLayout layout = lay_out("ab\nabcd", options);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, c.first_x);
    EXPECT_FLOAT_EQ(layout.lines[1].x, c.second_x);
    // Run positions are relative to the box, not to their line, so the first run repeats the
    // line's x.
    EXPECT_FLOAT_EQ(layout.lines[0].runs[0].x, c.first_x);
    EXPECT_FLOAT_EQ(layout.lines[0].y, c.first_y);
    EXPECT_FLOAT_EQ(layout.lines[1].y, c.first_y + 20.0f);
}

// The free space is 100 - 20 and 100 - 40 across, and 100 - 40 down for two lines. Centring takes
// half of each (40, 30, 30), and the far edge takes all of it (80, 60, 60).
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextAlignment,
    testing::Values(AlignCase{"top_left", HorizontalAlign::left, VerticalAlign::top, 0, 0, 0},
                    AlignCase{"middle_center", HorizontalAlign::center, VerticalAlign::middle, 40, 30, 30},
                    AlignCase{"bottom_right", HorizontalAlign::right, VerticalAlign::bottom, 80, 60, 60}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(RichTextLayout, MixedSizesShareOneBaseline) {
    TextLayoutOptions options;
    options.box_width = 200.0f;
    options.box_height = 100.0f;
    const TextLayout layout = lay_out("a<size=40>B</size>c", options);
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    // The largest ascent sets the baseline: 40 * 0.8 = 32. The small runs have an ascent of 16, so
    // they start at y 16, while the big one starts at 0.
    EXPECT_FLOAT_EQ(line.baseline, 32.0f);
    EXPECT_FLOAT_EQ(line.height, 40.0f);
    EXPECT_FLOAT_EQ(line.runs[0].y, 16.0f);
    EXPECT_FLOAT_EQ(line.runs[1].y, 0.0f);
    EXPECT_FLOAT_EQ(line.runs[1].x, 10.0f);
    // "a" takes 10 and the size-40 "B" another 20.
    EXPECT_FLOAT_EQ(line.runs[2].x, 30.0f);
}

// On two lines the heights add up to 20 + 30 = 50, so fitting a height of 20 needs a scale of at
// most 0.4. The wider word, 60 at full size, is then 24.
TEST(RichTextLayout, BestFitShrinksUntilTheTextFits) {
    TextLayoutOptions options;
    options.box_width = 40.0f;
    options.box_height = 20.0f;
    options.best_fit = true;
    options.min_size = 4.0f;
    const TextLayout fitted = lay_out("aaaa <size=30>aaaa</size>", options);
    EXPECT_LE(fitted.height, 20.0f);
    EXPECT_LE(fitted.width, 40.0f);
    ASSERT_EQ(fitted.lines.size(), 2u);
    // Sizes set by tags shrink by the same factor as the base size.
    EXPECT_FLOAT_EQ(fitted.lines[1].runs[0].style.size, 30.0f * fitted.scale);

    options.min_size = 15.0f;
    const TextLayout floored = lay_out("aaaa <size=30>aaaa</size>", options);
    // The text would still be too tall at this scale, 37.5 against 20, but shrinking stops once
    // the base size reaches min_size.
    EXPECT_FLOAT_EQ(floored.scale, 15.0f / 20.0f);
}

// Differs from text ending in a newline, which does produce an empty line.
TEST(RichTextLayout, EmptyTextHasNoLines) {
    EXPECT_TRUE(lay_out("", TextLayoutOptions{}).lines.empty());
}

}  // namespace
}  // namespace engine
