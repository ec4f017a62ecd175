/*
 * Implements the vector, angle and quaternion helpers. Angles are in degrees at the interface and
 * radians inside. Euler conversion in both directions relies on the same rotation order, so the
 * two must change together.
 */
#include "platform/core/math.hpp"

namespace engine {

float move_towards(float current, float target, float max_delta) {
    float d = target - current;
    // Returning the target itself avoids overshoot and leftover rounding: from 9 towards 10 with
    // step 3 gives exactly 10.
    if (std::fabs(d) <= max_delta) return target;
    return current + (d > 0.0f ? max_delta : -max_delta);
}

Vec2 Vec2::normalized() const {
    float len = length();
    return len > 1e-12f ? *this / len : Vec2{};
}

Vec3 Vec3::normalized() const {
    float len = length();
    return len > 1e-12f ? *this / len : Vec3{};
}

Vec2 move_towards(Vec2 current, Vec2 target, float max_delta) {
    Vec2 d = target - current;
    float len = d.length();
    // The second test prevents a division by zero when the points coincide and max_delta is
    // negative.
    if (len <= max_delta || len < 1e-12f) return target;
    return current + d / len * max_delta;
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= max_delta || len < 1e-12f) return target;
    return current + d / len * max_delta;
}

float angle_deg(Vec2 v) {
    return rad_to_deg(std::atan2(v.y, v.x));
}

Vec2 direction_deg(float deg) {
    float r = deg_to_rad(deg);
    return {std::cos(r), std::sin(r)};
}

float wrap_angle_360(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which must read 0 to stay below the
    // upper bound.
    return a >= 360.0f ? 0.0f : a;
}

// Shortest signed turn from a to b, above -180 and up to 180: from 350 to 10, -340 wraps to 20;
// from 10 to 350, 340 becomes -20.
float delta_angle(float a, float b) {
    float d = wrap_angle_360(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

Quat Quat::axis_angle(Vec3 axis, float deg) {
    Vec3 n = axis.normalized();
    // A quaternion carries half the angle: 90 degrees about Y gives w and y of about 0.7071.
    float h = deg_to_rad(deg) * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::from_euler(Vec3 deg) {
    // Z is applied first, then X, then Y.
    return axis_angle(Vec3::up(), deg.y) * axis_angle(Vec3::right(), deg.x) *
           axis_angle(Vec3::forward(), deg.z);
}

Vec3 Quat::to_euler() const {
    // Matrix entries of R = Ry * Rx * Rz that isolate each angle.
    float m02 = 2.0f * (x * z + w * y);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    float m12 = 2.0f * (y * z - w * x);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    // m12 is minus the sine of the X angle. Rounding may push it just past 1, where asin would
    // return NaN.
    float sx = clamp(-m12, -1.0f, 1.0f);
    float ex = rad_to_deg(std::asin(sx));
    float ey = 0.0f;
    float ez = 0.0f;
    // Close to 90 degrees of X, the Y and Z turns share an axis and the entries used here approach
    // zero. The other branch leaves Z at 0 and gives the whole turn to Y.
    if (std::fabs(sx) < 0.99999f) {
        ey = rad_to_deg(std::atan2(m02, m22));
        ez = rad_to_deg(std::atan2(m10, m11));
    } else {
        float m00 = 1.0f - 2.0f * (y * y + z * z);
        float m20 = 2.0f * (x * z - w * y);
        ey = rad_to_deg(std::atan2(-m20, m00));
    }
    auto tidy = [](float a) {
        float w360 = wrap_angle_360(a);
        // Snap float noise so that 180 reads 180 and 0 reads 0.
        float r = std::round(w360);
        if (std::fabs(w360 - r) < 1e-3f) w360 = r;
        // Snapping can lift 359.9996 to 360, so the range is checked again.
        return w360 >= 360.0f ? 0.0f : w360;
    };
    return {tidy(ex), tidy(ey), tidy(ez)};
}

// The product applies the right-hand rotation first, then this one.
Quat Quat::operator*(Quat o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Expands q * v * conjugate(q) into two cross products; this holds only for a unit quaternion.
Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float len = std::sqrt(w * w + x * x + y * y + z * z);
    if (len < 1e-12f) return {};
    return {w / len, x / len, y / len, z / len};
}

}  // namespace engine
