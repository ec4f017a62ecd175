#include "platform/sdl/turned_quad.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Of a side's length: corners this close to a rectangle's are drawn as one.
constexpr float k_shape_eps = 2e-3f;
constexpr float k_uv_eps = 1e-4f;
constexpr float k_turned_max_side = 1024.0f;
constexpr float k_turned_max_offset = 1e6f;

bool near_uv(float a, float b) {
    return std::abs(a - b) <= k_uv_eps;
}

// Positive when b lies a quarter turn clockwise of a on screen (y down).
float turn_of(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

std::optional<TurnedQuad> turned_quad(std::span<const BatchVertex> vertices) {
    if (vertices.size() != 4) return std::nullopt;
    for (const BatchVertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return std::nullopt;
        if (!std::isfinite(v.uv.x) || !std::isfinite(v.uv.y)) return std::nullopt;
        if (v.uv.x < -k_uv_eps || v.uv.x > 1 + k_uv_eps || v.uv.y < -k_uv_eps || v.uv.y > 1 + k_uv_eps)
            return std::nullopt;
        if (v.color.to_rgba8() != vertices[0].color.to_rgba8()) return std::nullopt;
    }
    const Vec2 p0 = vertices[0].position, p1 = vertices[1].position, p2 = vertices[2].position,
               p3 = vertices[3].position;
    const Vec2 side_a = p1 - p0, side_b = p3 - p0;
    const float la = side_a.length(), lb = side_b.length();
    if (la < 2.0f || lb < 2.0f) return std::nullopt;
    // SDL turns the whole picture before clipping it: past a screen's size, clipped triangles cost less.
    if (la > k_turned_max_side || lb > k_turned_max_side) return std::nullopt;
    // A rectangle: the fourth corner closes it and the sides meet square.
    const float tolerance = k_shape_eps * std::max(la, lb);
    if ((p2 - (p1 + side_b)).length() > tolerance) return std::nullopt;
    if (std::abs(dot(side_a, side_b)) > tolerance * std::min(la, lb)) return std::nullopt;
    const Vec2 t0 = vertices[0].uv, t1 = vertices[1].uv, t2 = vertices[2].uv, t3 = vertices[3].uv;
    // The texture upright within it: along each side only one texture coordinate changes.
    Vec2 u_dir, v_dir;  // screen directions of growing u and v
    float u_len = 0, v_len = 0, du = 0, dv = 0;
    if (near_uv(t0.y, t1.y) && near_uv(t3.y, t2.y) && near_uv(t0.x, t3.x) && near_uv(t1.x, t2.x)) {
        du = t1.x - t0.x, dv = t3.y - t0.y;
        u_dir = side_a, u_len = la, v_dir = side_b, v_len = lb;
    } else if (near_uv(t0.x, t1.x) && near_uv(t3.x, t2.x) && near_uv(t0.y, t3.y) && near_uv(t1.y, t2.y)) {
        du = t3.x - t0.x, dv = t1.y - t0.y;
        u_dir = side_b, u_len = lb, v_dir = side_a, v_len = la;
    } else {
        return std::nullopt;
    }
    if (std::abs(du) <= k_uv_eps || std::abs(dv) <= k_uv_eps) return std::nullopt;
    if (du < 0) u_dir = -u_dir;
    if (dv < 0) v_dir = -v_dir;
    TurnedQuad q;
    // Screen y runs down: an unmirrored picture has v a quarter turn clockwise of u.
    q.mirrored = turn_of(u_dir, v_dir) < 0;
    const Vec2 across = q.mirrored ? -u_dir : u_dir;
    q.angle_deg = rad_to_deg(std::atan2(across.y, across.x));
    // A quarter turn as exact as the float allows, so SDL copies it without resampling.
    if (const double quarters = std::round(q.angle_deg / 90.0);
        std::abs(q.angle_deg - 90.0 * quarters) < 1e-3)
        q.angle_deg = 90.0 * quarters;
    q.centre = (p0 + p2) * 0.5f;
    // Whole pixels in an int, far past any screen.
    if (std::abs(q.centre.x) > k_turned_max_offset || std::abs(q.centre.y) > k_turned_max_offset)
        return std::nullopt;
    q.w = static_cast<int>(std::lround(u_len));
    q.h = static_cast<int>(std::lround(v_len));
    q.uv_min = {std::clamp(std::min({t0.x, t1.x, t2.x, t3.x}), 0.0f, 1.0f),
                std::clamp(std::min({t0.y, t1.y, t2.y, t3.y}), 0.0f, 1.0f)};
    q.uv_max = {std::clamp(std::max({t0.x, t1.x, t2.x, t3.x}), 0.0f, 1.0f),
                std::clamp(std::max({t0.y, t1.y, t2.y, t3.y}), 0.0f, 1.0f)};
    q.color = vertices[0].color;
    return q;
}

}  // namespace engine
