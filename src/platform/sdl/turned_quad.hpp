#pragma once
// A turned rectangle of one colour showing an upright part of its texture: what SDL_RenderCopyEx
// draws. SDL's software renderer turns such a copy in one pass over the pixels and blends it once,
// where two textured triangles cost it several times as much.

#include <optional>
#include <span>

#include "platform/sdl/geometry_batch.hpp"

namespace engine {

struct TurnedQuad {
    Vec2 centre;  // screen pixels
    // The size before the turn, in whole pixels.
    int w = 0, h = 0;
    double angle_deg = 0.0;  // clockwise on screen
    // The part of the texture (0..1); mirrored means drawn flipped left to right before the turn.
    Vec2 uv_min, uv_max;
    bool mirrored = false;
    Color color;
};

// Null when the four vertices are no such quad (sheared, shaded, texture turned within it or past
// its edge, under two pixels or over 1024 on a side).
std::optional<TurnedQuad> turned_quad(std::span<const BatchVertex> vertices);

}  // namespace engine
