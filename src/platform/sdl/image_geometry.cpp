/*
 * Builds the vertices of plain, radial and sliced images. rect_fan and radial_fan give each point
 * the texture coordinate that image_uv finds from its place in the draw rect, while sliced_quads
 * interpolates within each cell, so borders and middle scale separately. Canvas y grows upward and
 * v downward, so both ways flip the vertical axis.
 */
#include "platform/sdl/image_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/ui/image.hpp"

namespace engine {
namespace {

constexpr float k_degrees = 180.0f / std::numbers::pi_v<float>;

// Where a ray from the rect's centre at this angle leaves the rect.
Vec2 edge_point(const Rect& r, float degrees) {
    const Vec2 half = r.size() * 0.5f;
    const float c = std::cos(degrees / k_degrees);
    const float s = std::sin(degrees / k_degrees);
    // Takes the nearer of the two sides the ray heads for. In a 200 by 100 rect at 45 degrees the
    // limits are 141.4 and 70.7, so the point lies (50, 50) from the centre. An axis the ray
    // barely moves along is skipped to avoid dividing by zero; the other one then sets t.
    float t = std::numeric_limits<float>::max();
    if (std::abs(c) > 1e-6f) t = std::min(t, half.x / std::abs(c));
    if (std::abs(s) > 1e-6f) t = std::min(t, half.y / std::abs(s));
    return r.center() + Vec2{c, s} * t;
}

// Fits both sides into the length, keeping their ratio.
void shrink_to(float length, float& low, float& high) {
    const float both = low + high;
    if (both <= length || both <= 0.0f) return;
    // Borders of 30 and 10 in a length of 20 become 15 and 5.
    const float k = std::max(length, 0.0f) / both;
    low *= k;
    high *= k;
}

// Cell edges along one axis with their texture coordinates.
struct Stops {
    std::array<float, 4> pos;
    std::array<float, 4> tex;
};

// Where `value` falls in cell [i, i+1], as a texture coordinate.
float tex_at(const Stops& s, int i, float value) {
    const float span = s.pos[i + 1] - s.pos[i];
    const float t = span > 0.0f ? (value - s.pos[i]) / span : 0.0f;
    return s.tex[i] + (s.tex[i + 1] - s.tex[i]) * t;
}

}  // namespace

std::vector<ImageQuad> sliced_quads(const Rect& draw, const Rect& shown, SpriteBorder border,
                                    SpriteBorder uv_border) {
    const Vec2 size = draw.size();
    // Only the canvas borders shrink; uv_border stays, so a squeezed corner still shows its whole
    // part of the texture. Shrinking also keeps the inner stops below from crossing.
    shrink_to(size.x, border.left, border.right);
    shrink_to(size.y, border.bottom, border.top);
    // v runs down from the top, so the bottom row starts at 1.
    const Stops xs{{draw.min.x, draw.min.x + border.left, draw.max.x - border.right, draw.max.x},
                   {0.0f, uv_border.left, 1.0f - uv_border.right, 1.0f}};
    const Stops ys{{draw.min.y, draw.min.y + border.bottom, draw.max.y - border.top, draw.max.y},
                   {1.0f, 1.0f - uv_border.bottom, uv_border.top, 0.0f}};
    std::vector<ImageQuad> quads;
    for (int row = 0; row < 3; ++row) {
        const float y0 = std::max(ys.pos[row], shown.min.y);
        const float y1 = std::min(ys.pos[row + 1], shown.max.y);
        if (!(y1 > y0)) continue;
        for (int col = 0; col < 3; ++col) {
            const float x0 = std::max(xs.pos[col], shown.min.x);
            const float x1 = std::min(xs.pos[col + 1], shown.max.x);
            if (!(x1 > x0)) continue;
            const Rect cell{{x0, y0}, {x1, y1}};
            ImageQuad quad;
            const auto corners = cell.corners();
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec2 p = corners[i];
                // Texture coordinates come from the cut position, so a partly shown cell is
                // cropped, not squeezed.
                quad[i] = {p, {tex_at(xs, col, p.x), tex_at(ys, row, p.y)}};
            }
            quads.push_back(quad);
        }
    }
    return quads;
}

std::vector<ImageQuad> sliced_quads(const Image& image, Vec2 sprite_size) {
    if (!(sprite_size.x > 0.0f) || !(sprite_size.y > 0.0f)) return {};
    const SpriteBorder px = image.border();
    // A 16-pixel border on a 64-pixel side is 0.25 of the texture, whatever its size on the
    // canvas.
    const SpriteBorder uv{px.left / sprite_size.x, px.top / sprite_size.y, px.right / sprite_size.x,
                          px.bottom / sprite_size.y};
    return sliced_quads(image.draw_rect(), image.filled_rect(), image.canvas_border(), uv);
}

std::vector<ImageVertex> radial_fan(const Rect& r, const RadialFill& fill) {
    if (r.size().x <= 0.0f || r.size().y <= 0.0f || !(fill.amount > 0.0f)) return {};
    // Origins 0..3 are bottom, right, top, left.
    constexpr float origin_angle[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = origin_angle[std::clamp(fill.origin, 0, 3)];
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * std::min(fill.amount, 1.0f);

    std::vector<float> steps{0.0f, sweep};
    const Vec2 half = r.size() * 0.5f;
    for (const Vec2 corner :
         {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
        // Degrees travelled from the start to this corner. Going clockwise from the bottom of a
        // square, the bottom-left corner is at 45 and the bottom-right at 315, so an amount of
        // 0.25 (sweep 90) takes in only the first. The strict bounds below keep a corner at either
        // end from being added twice.
        float t = std::fmod(dir * (std::atan2(corner.y, corner.x) * k_degrees - start), 360.0f);
        if (t < 0.0f) t += 360.0f;
        if (t > 0.0f && t < sweep) steps.push_back(t);
    }
    // Corners were added in a fixed order after both ends, but the fan's outline must follow the
    // sweep.
    std::sort(steps.begin(), steps.end());

    std::vector<ImageVertex> fan;
    fan.push_back({r.center(), image_uv(r, r.center())});
    for (const float t : steps) {
        const Vec2 p = edge_point(r, start + dir * t);
        fan.push_back({p, image_uv(r, p)});
    }
    return fan;
}

Vec2 image_uv(const Rect& draw, Vec2 point) {
    const Vec2 size = draw.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return {};
    return {(point.x - draw.min.x) / size.x, 1.0f - (point.y - draw.min.y) / size.y};
}

std::vector<ImageVertex> rect_fan(const Rect& draw, const Rect& shown) {
    const Vec2 size = shown.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return {};
    std::vector<ImageVertex> fan;
    // Coordinates are relative to draw, so a bar showing its left half ends at u 0.5.
    for (const Vec2 p : shown.corners()) fan.push_back({p, image_uv(draw, p)});
    return fan;
}

}  // namespace engine
