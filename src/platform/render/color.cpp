/*
 * Turns colour text into float channels and float channels back into bytes. A leading '#' commits
 * the text to the hex reader, and anything else is looked up in a small table of names. Text that
 * fits neither gives nullopt, so the caller picks the fallback.
 */
#include "platform/render/color.hpp"

#include <cmath>

namespace engine {

namespace {

struct ColorName {
    std::string_view name;
    Color color;
};

// The handful of names scene data uses for tints; anything finer is written in hex.
constexpr ColorName k_color_names[] = {
    {"white", Color::white()},         {"black", Color::black()},     {"clear", Color::clear()},
    {"red", {1.0f, 0.0f, 0.0f}},       {"green", {0.0f, 1.0f, 0.0f}}, {"blue", {0.0f, 0.0f, 1.0f}},
    {"yellow", {1.0f, 0.92f, 0.016f}}, {"cyan", {0.0f, 1.0f, 1.0f}},  {"magenta", {1.0f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.5f, 0.0f}},    {"gray", {0.5f, 0.5f, 0.5f}},  {"grey", {0.5f, 0.5f, 0.5f}},
};

int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only text is folded, and only in ASCII, so lower_name must already be lower case or it can never
// match.
bool same_letters(std::string_view text, std::string_view lower_name) {
    if (text.size() != lower_name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_name[i]) return false;
    }
    return true;
}

std::optional<Color> parse_hex_digits(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so i + 1 stays inside digits.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        int hi = nibble(digits[i]);
        int lo = nibble(digits[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::from_rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') return parse_hex_digits(text.substr(1));
    for (const ColorName& entry : k_color_names)
        if (same_letters(text, entry.name)) return entry.color;
    return std::nullopt;
}

std::array<std::uint8_t, 4> Color::to_rgba8() const {
    // Clamping comes first so that 1.2 gives 255 instead of wrapping in the cast; 0.5 gives 127.5,
    // which rounds to 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine
