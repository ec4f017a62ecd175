#pragma once
// One thing the screen renderer draws, already in world space and in draw order.
// Corners go bottom-left, bottom-right, top-right, top-left of the unflipped
// image; uvs are texture coordinates with (0, 0) at the image's top left, so a
// flip shows up as swapped uvs and the corners never move.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Material;

enum class DrawKind : std::uint8_t { sprite, line, particle, text };

struct DrawItem {
    DrawKind kind = DrawKind::sprite;
    int sorting_layer = 0;
    int sorting_order = 0;
    std::uint32_t tree_order = 0;  // the renderer's place in a depth-first walk of the scene
    std::uint32_t part = 0;        // segment or particle index inside one renderer

    // Sprite path under sprites/ without extension; empty draws an untextured quad.
    // Views into the renderer, valid until the scene next changes it.
    std::string_view texture;
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uvs{};
    std::array<Color, 4> colors{};
    bool flip_x = false;
    bool flip_y = false;
    const Material* material = nullptr;  // the renderer's effective material, may be null

    // Texts only: centred at corners' middle, this tall in world units.
    std::string_view text;
    float text_height = 0.0f;
    bool bold = false;

    [[nodiscard]] Vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
};

// The uvs of a whole image with the given flips, in corner order.
constexpr std::array<Vec2, 4> flipped_uvs(bool flip_x, bool flip_y) {
    float u0 = flip_x ? 1.0f : 0.0f;
    float u1 = 1.0f - u0;
    float v_top = flip_y ? 1.0f : 0.0f;
    float v_bottom = 1.0f - v_top;
    return {Vec2{u0, v_bottom}, Vec2{u1, v_bottom}, Vec2{u1, v_top}, Vec2{u0, v_top}};
}

}  // namespace engine
