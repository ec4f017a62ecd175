#pragma once
// Rich-text markup as the game's texts write it: <color=name|#rrggbb|#rrggbbaa>,
// <size=N>, <b>, nested and closed in order. A tag that is unknown, malformed or
// left unmatched is shown as plain text, never an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

struct TextStyle {
    TextColor color;
    float size = 32.0f;
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Consecutive text in one style. Runs never hold markup of recognised tags.
struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// "red", "#ff8800", "#ff880080" (names are case-insensitive, quotes allowed).
std::optional<TextColor> parse_text_color(std::string_view value);

// Splits markup into runs; `base` styles text outside any tag. Adjacent runs of
// equal style are merged, empty runs dropped.
std::vector<TextRun> parse_rich_text(std::string_view markup, const TextStyle& base);

// The text with every recognised, matched tag removed.
std::string strip_rich_text(std::string_view markup);

}  // namespace engine
