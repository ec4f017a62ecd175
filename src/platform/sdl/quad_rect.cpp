#include "platform/sdl/quad_rect.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Far below a pixel or a texel of any texture we make.
constexpr float k_quad_eps = 1e-3f;

bool near_quad(float a, float b) {
    return std::abs(a - b) <= k_quad_eps;
}

// The first pixel whose centre lies at or after the edge: triangles cover a pixel
// when its centre is inside or on their top or left edge.
int pixel_edge_at(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

bool same_quad_color(const Color& a, const Color& b) {
    return a.to_rgba8() == b.to_rgba8();
}

}  // namespace

std::optional<QuadRect> quad_rect(std::span<const BatchVertex> vertices) {
    if (vertices.size() != 4) return std::nullopt;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const BatchVertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return std::nullopt;
        if (!same_quad_color(v.color, vertices[0].color)) return std::nullopt;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 - x0 <= k_quad_eps || y1 - y0 <= k_quad_eps) return std::nullopt;
    // Each vertex on its own corner, the texture coordinate fixed by the corner.
    std::optional<float> u_left, u_right, v_top, v_bottom;
    int corners = 0;
    for (const BatchVertex& v : vertices) {
        const bool left = near_quad(v.position.x, x0);
        const bool top = near_quad(v.position.y, y0);
        if (!left && !near_quad(v.position.x, x1)) return std::nullopt;
        if (!top && !near_quad(v.position.y, y1)) return std::nullopt;
        corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        for (auto [slot, value] :
             {std::pair{left ? &u_left : &u_right, v.uv.x}, std::pair{top ? &v_top : &v_bottom, v.uv.y}}) {
            if (!std::isfinite(value) || value < -k_quad_eps || value > 1.0f + k_quad_eps)
                return std::nullopt;
            if (*slot && !near_quad(**slot, value)) return std::nullopt;
            *slot = value;
        }
    }
    if (corners != 0b1111) return std::nullopt;
    QuadRect r;
    r.x = pixel_edge_at(x0);
    r.y = pixel_edge_at(y0);
    r.w = pixel_edge_at(x1) - r.x;
    r.h = pixel_edge_at(y1) - r.y;
    r.flip_x = *u_left > *u_right;
    r.flip_y = *v_top > *v_bottom;
    r.uv_min = {std::clamp(std::min(*u_left, *u_right), 0.0f, 1.0f),
                std::clamp(std::min(*v_top, *v_bottom), 0.0f, 1.0f)};
    r.uv_max = {std::clamp(std::max(*u_left, *u_right), 0.0f, 1.0f),
                std::clamp(std::max(*v_top, *v_bottom), 0.0f, 1.0f)};
    r.color = vertices[0].color;
    return r;
}

}  // namespace engine
