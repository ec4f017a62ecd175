#pragma once
// The shape a UI image covers, in canvas units, with texture coordinates of
// the whole image (u right, v down from the top). Bars cut the rect; radial
// gauges are a fan around the centre whose outer points run along the rect's
// edges, corners included, so the wedge is exact at any amount. Sliced images
// are nine quads that map the sprite's border onto the rect's margins.

#include <array>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"
#include "platform/ui/sprite_border_provider.hpp"

namespace engine {

class Image;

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

// Corners in Rect::corners order.
using ImageQuad = std::array<ImageVertex, 4>;

// The nine cells of a sliced image cut to `shown`; empty cells are left out.
// `border` is in canvas units and shrinks in proportion on an axis where the
// draw rect is narrower than its two sides; `uv_border` is the same sides as
// fractions of the texture.
std::vector<ImageQuad> sliced_quads(const Rect& draw, const Rect& shown, SpriteBorder border,
                                    SpriteBorder uv_border);
// A sliced image's quads for a sprite of this native size (sprite pixels).
std::vector<ImageQuad> sliced_quads(const Image& image, Vec2 sprite_size);

// The texture coordinate of a canvas point inside the draw rect.
Vec2 image_uv(const Rect& draw, Vec2 point);

}  // namespace engine
