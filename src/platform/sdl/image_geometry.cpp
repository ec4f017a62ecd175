#include "platform/sdl/image_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float k_degrees = 180.0f / std::numbers::pi_v<float>;

// Where a ray from the rect's centre at this angle leaves the rect.
Vec2 edge_point(const Rect& r, float degrees) {
    const Vec2 half = r.size() * 0.5f;
    const float c = std::cos(degrees / k_degrees);
    const float s = std::sin(degrees / k_degrees);
    float t = std::numeric_limits<float>::max();
    if (std::abs(c) > 1e-6f) t = std::min(t, half.x / std::abs(c));
    if (std::abs(s) > 1e-6f) t = std::min(t, half.y / std::abs(s));
    return r.center() + Vec2{c, s} * t;
}

}  // namespace

std::vector<ImageVertex> radial_fan(const Rect& r, const RadialFill& fill) {
    if (r.size().x <= 0.0f || r.size().y <= 0.0f || !(fill.amount > 0.0f)) return {};
    // Origins 0..3 are bottom, right, top, left.
    constexpr float origin_angle[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = origin_angle[std::clamp(fill.origin, 0, 3)];
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * std::min(fill.amount, 1.0f);

    std::vector<float> steps{0.0f, sweep};
    const Vec2 half = r.size() * 0.5f;
    for (const Vec2 corner : {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y},
                              Vec2{half.x, -half.y}}) {
        float t = std::fmod(dir * (std::atan2(corner.y, corner.x) * k_degrees - start), 360.0f);
        if (t < 0.0f) t += 360.0f;
        if (t > 0.0f && t < sweep) steps.push_back(t);
    }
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
    for (const Vec2 p : shown.corners()) fan.push_back({p, image_uv(draw, p)});
    return fan;
}

}  // namespace engine
