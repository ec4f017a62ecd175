#pragma once
// The shape a UI image covers, in canvas units, with texture coordinates of
// the whole image (u right, v down from the top). Bars cut the rect; radial
// gauges are a fan around the centre whose outer points run along the rect's
// edges, corners included, so the wedge is exact at any amount.

#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace engine {

struct ImageVertex {
    Vec2 point;
    Vec2 uv;
};

struct RadialFill {
    float amount = 1.0f;
    int origin = 0;  // 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
};

// Fans: the first vertex is shared by every triangle. Empty when nothing shows.
// The part `shown` of the draw rect, as a bar's filled rect.
std::vector<ImageVertex> rect_fan(const Rect& draw, const Rect& shown);
std::vector<ImageVertex> radial_fan(const Rect& draw, const RadialFill& fill);

// The texture coordinate of a canvas point inside the draw rect.
Vec2 image_uv(const Rect& draw, Vec2 point);

}  // namespace engine
