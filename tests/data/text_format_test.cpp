/*
 * Feeds format_text a table of formats with their arguments, then tests the small helpers that
 * turn numbers and seconds into display text. The cases also fix what happens when nothing can be
 * filled in: a placeholder with no matching argument, no closing brace or no number stays in the
 * text as written. The helpers are checked one value at a time, down to indices outside a list,
 * which read as an empty text.
 */
#include <gtest/gtest.h>

#include "data/text_format.hpp"

namespace chipstorm {
namespace {

TEST(TextFormat, PlaceholdersAndSpecifiers) {
    struct Case {
        const char* format;
        std::vector<TextArg> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Chapter {0}", {7}, "Chapter 7"},
        {"{1} of {0}", {"a", "b"}, "b of a"},
        {"LV.{0:D2}", {7}, "LV.07"},
        {"LV.{0:D2}", {125}, "LV.125"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:F1}/sec", {2.25f}, "2.2/sec"},  // halves to even
        {"{0:F2}%", {12.5}, "12.50%"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:N1}", {1234.56}, "1,234.6"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {2.0}, "2"},
        {"{0:D2}", {"text"}, "text"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"{3} stays", {1}, "{3} stays"},
        {"broken {0", {1}, "broken {0"},
        {"{x} {}", {1}, "{x} {}"},
        {"<color=yellow>{0}</color>", {"9"}, "<color=yellow>9</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(format_text(c.format, c.args), c.expected);
    }
}

TEST(TextFormat, ReadOutHelpers) {
    EXPECT_EQ(format_n0(0), "0");
    EXPECT_EQ(format_n0(999), "999");
    EXPECT_EQ(format_n0(1000), "1,000");
    EXPECT_EQ(format_n0(-1000000), "-1,000,000");
    EXPECT_EQ(two_digits(7), "07");
    EXPECT_EQ(two_digits(-7), "07");
    EXPECT_EQ(two_digits(100), "100");
    EXPECT_EQ(convert_sec_record(0.0f), "00:00");
    // 75.9 seconds are one minute and 15 seconds; the fraction is dropped, not rounded.
    EXPECT_EQ(convert_sec_record(75.9f), "01:15");
    EXPECT_EQ(convert_sec_record(6000.0f), "100:00");
    // 0.125 and 0.375 are exact in binary, so both are true ties: 12.5 hundredths go to the even
    // 12 and 37.5 to the even 38.
    EXPECT_DOUBLE_EQ(Round2nd(0.125), 0.12);
    EXPECT_DOUBLE_EQ(Round2nd(0.375), 0.38);
    const std::vector<std::string> list = {"a", "b"};
    EXPECT_EQ(text_entry(list, 1), "b");
    EXPECT_EQ(text_entry(list, 2), "");
    EXPECT_EQ(text_entry(list, -1), "");
}

}  // namespace
}  // namespace chipstorm
