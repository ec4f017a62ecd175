/*
 * Checks how markup turns into a flat list of styled runs, and how tags are stripped to leave
 * plain text. Each table row feeds a string to the parser with a white, size-20, non-bold base
 * style and compares the complete run list, text and style together. Tags the parser does not
 * accept are expected to survive as literal text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rich_text.hpp"

namespace engine {
namespace {

constexpr TextColor k_white{255, 255, 255, 255};
constexpr TextColor k_red{255, 0, 0, 255};
constexpr TextColor k_yellow{255, 255, 0, 255};

// The defaults match the base style given to the parser, so a row names just what its tags change.
TextStyle style(TextColor color, float size = 20.0f, bool bold = false) {
    return {color, size, bold};
}

struct MarkupCase {
    const char* name;
    const char* markup;
    std::vector<TextRun> runs;
};

void PrintTo(const MarkupCase& c, std::ostream* os) {
    *os << c.name;
}

class RichTextMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkup, ParsesIntoRuns) {
    const MarkupCase& c = GetParam();
    // Compares whole vectors, so a needless split into two runs of equal style fails as well.
    EXPECT_EQ(parse_rich_text(c.markup, style(k_white)), c.runs);
}

// Neighbouring runs of equal style merge, which is why grey and Gray give a single "ab". A tag
// counts only if it has a matching close; otherwise its characters stay in the text. In the
// crossed case "</b>" arrives while the colour tag is innermost, so it stays as text, the colour
// pair closes normally, and the "<b>" left without a partner becomes text too. A closing tag
// restores the enclosing style, as "C" returns to size 20 after "B". The hex alpha 80 is 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextMarkup,
    testing::Values(
        MarkupCase{"plain", "Hello", {{"Hello", style(k_white)}}}, MarkupCase{"empty", "", {}},
        MarkupCase{"named_colour",
                   "Deal <color=red>50</color> damage",
                   {{"Deal ", style(k_white)}, {"50", style(k_red)}, {" damage", style(k_white)}}},
        MarkupCase{"hex_colour", "<color=#FFFF00>x</color>", {{"x", style(k_yellow)}}},
        MarkupCase{"hex_with_alpha", "<color=#ff000080>x</color>", {{"x", style({255, 0, 0, 128})}}},
        MarkupCase{"quoted_value", "<color=\"red\">x</color>", {{"x", style(k_red)}}},
        MarkupCase{"grey_and_gray_alike",
                   "<color=grey>a</color><color=Gray>b</color>",
                   {{"ab", style({128, 128, 128, 255})}}},
        MarkupCase{
            "size_and_bold",
            "<size=40>big</size> <b>bold</b>",
            {{"big", style(k_white, 40.0f)}, {" ", style(k_white)}, {"bold", style(k_white, 20, true)}}},
        MarkupCase{"nesting_keeps_outer_style",
                   "<b><color=red>A<size=30>B</size>C</color>D</b>",
                   {{"A", style(k_red, 20, true)},
                    {"B", style(k_red, 30, true)},
                    {"C", style(k_red, 20, true)},
                    {"D", style(k_white, 20, true)}}},
        MarkupCase{"unknown_tag_is_text", "<i>x</i>", {{"<i>x</i>", style(k_white)}}},
        MarkupCase{
            "unknown_colour_is_text", "<color=bogus>x</color>", {{"<color=bogus>x</color>", style(k_white)}}},
        MarkupCase{
            "bad_hex_is_text", "<color=#12345>x</color>", {{"<color=#12345>x</color>", style(k_white)}}},
        MarkupCase{"bad_size_is_text", "<size=-3>x</size>", {{"<size=-3>x</size>", style(k_white)}}},
        MarkupCase{"unclosed_tag_is_text", "<color=red>x", {{"<color=red>x", style(k_white)}}},
        MarkupCase{"stray_close_is_text", "x</b>", {{"x</b>", style(k_white)}}},
        MarkupCase{"crossed_tags_keep_the_matched_pair",
                   "<b><color=red>x</b></color>",
                   {{"<b>", style(k_white)}, {"x</b>", style(k_red)}}},
        MarkupCase{"lone_angle_brackets", "a < b > c <", {{"a < b > c <", style(k_white)}}},
        MarkupCase{
            "bracket_inside_tag", "<<b>x</b>", {{"<", style(k_white)}, {"x", style(k_white, 20, true)}}},
        MarkupCase{"utf8_passes_through",
                   "<color=red>안녕</color>こんにちは",
                   {{"안녕", style(k_red)}, {"こんにちは", style(k_white)}}}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

// Uses the same idea of a recognised tag as the parser: the nested bold and colour pairs vanish,
// while the italic pair stays in the output.
TEST(RichTextStrip, RemovesOnlyRecognisedTags) {
    EXPECT_EQ(strip_rich_text("<b>Lv.<color=#00ff00>3</color></b> <i>x</i>"), "Lv.3 <i>x</i>");
}

}  // namespace
}  // namespace engine
