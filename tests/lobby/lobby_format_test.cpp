/*
 * Checks pure text helpers: digit grouping, placeholder filling and two-digit padding, each by
 * comparing returned strings, with no scene to build.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "lobby/lobby_format.hpp"

namespace chipstorm {
namespace {

TEST(LobbyFormat, ThousandsSeparators) {
    // The -999 row catches a separator placed right after the sign; the smallest int64 has no
    // positive twin, so negating it would overflow.
    const struct {
        std::int64_t amount;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {123456, "123,456"},
                 {1234567, "1,234,567"},
                 {-1000, "-1,000"},
                 {-999, "-999"},
                 {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(format_n0(c.amount), c.text) << c.amount;
}

TEST(LobbyFormat, PlaceholdersAreFilledByNumber) {
    EXPECT_EQ(format_text("{1} then {0}", {"a", "b"}), "b then a");
    EXPECT_EQ(format_text("{0}{0}", {"x"}), "xx");
    // Unfilled or non-numeric braces stay as written.
    EXPECT_EQ(format_text("{2} {x} {", {"a"}), "{2} {x} {");
    EXPECT_EQ(two_digits(7), "07");
    // The sign is dropped; two is the least width, so 125 below keeps all three digits.
    EXPECT_EQ(two_digits(-7), "07");
    EXPECT_EQ(two_digits(125), "125");
}

}  // namespace
}  // namespace chipstorm
