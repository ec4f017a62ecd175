#pragma once
// Linear RGBA in floats, as tints, vertex colours and text colours are kept.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color from_rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb", "#rrggbbaa" or a name ("white", "red", "clear", ...; case-insensitive).
    static std::optional<Color> parse(std::string_view text);
    // As parse, with fallback for text that is neither.
    static Color parse_or(std::string_view text, Color fallback) { return parse(text).value_or(fallback); }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    [[nodiscard]] constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // Channels clamped to 0..1 and rounded to bytes, for the renderer's vertices.
    [[nodiscard]] std::array<std::uint8_t, 4> to_rgba8() const;

    // Component-wise product: a tint applied to a colour.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color lerp(Color from, Color to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
