#pragma once
// An axis-aligned quad of one colour whose texture runs straight along it: what
// a plain copy of a texture part can draw. SDL's software renderer spends about
// ten times as long rasterising such a quad as two triangles as it does copying
// the part, and only spots the rectangle itself for one vertex order.

#include <optional>
#include <span>

#include "platform/sdl/geometry_batch.hpp"

namespace engine {

struct QuadRect {
    // The screen pixels whose centres the quad covers.
    int x = 0, y = 0, w = 0, h = 0;
    // The part of the texture, in texture coordinates (0..1), left-top to right-bottom
    // after the flips are taken out.
    Vec2 uv_min, uv_max;
    bool flip_x = false;
    bool flip_y = false;
    Color color;
};

// Null when the four vertices are no such quad (turned, sheared, shaded, texture past its edge).
std::optional<QuadRect> quad_rect(std::span<const BatchVertex> vertices);

}  // namespace engine
