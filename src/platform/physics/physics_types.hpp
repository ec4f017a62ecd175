#pragma once
// Small shared pieces of the physics layer: layer masks and the 2D frame that
// maps a collider's local shape into its body's frame.

#include <cmath>
#include <cstdint>

#include "platform/core/math.hpp"

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask all_layers = 0xFFFFFFFFu;
constexpr LayerMask layer_bit(int layer) {
    return 1u << (layer & 31);
}

// Linear map plus translation, column-major: p' = x_axis * p.x + y_axis * p.y + origin.
struct Frame2 {
    Vec2 x_axis{1.0f, 0.0f};
    Vec2 y_axis{0.0f, 1.0f};
    Vec2 origin;

    [[nodiscard]] Vec2 apply(Vec2 p) const { return x_axis * p.x + y_axis * p.y + origin; }
    bool operator==(const Frame2&) const = default;
};

inline Vec2 rotate_rad(Vec2 v, float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A body's angle (radians) for a world rotation: taken from the up axis, which a
// 180-degree y facing flip leaves alone, so the flip stays in the shape.
inline float body_angle(const Quat& q) {
    const Vec3 up = q.rotate(Vec3::up());
    return std::atan2(-up.x, up.y);
}

// Equal up to float noise from recomputing a transform chain.
inline bool nearly_equal(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a));
}
inline bool nearly_equal(Vec2 a, Vec2 b) {
    return nearly_equal(a.x, b.x) && nearly_equal(a.y, b.y);
}

inline bool same_rotation(const Quat& a, const Quat& b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace engine
