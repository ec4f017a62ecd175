#pragma once
// Small float vector and rotation math. Rotations follow the usual 3D-engine
// convention: Euler angles in degrees, applied Z first, then X, then Y.

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float pi = 3.14159265358979323846f;

constexpr float deg_to_rad(float deg) {
    return deg * (pi / 180.0f);
}
constexpr float rad_to_deg(float rad) {
    return rad * (180.0f / pi);
}
constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
// Steps current toward target by at most max_delta without overshooting.
float move_towards(float current, float target, float max_delta);

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    Vec2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float sqr_length() const { return x * x + y * y; }
    // Zero stays zero.
    [[nodiscard]] Vec2 normalized() const;

    static constexpr Vec2 zero() { return {}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec2 move_towards(Vec2 current, Vec2 target, float max_delta);
// Direction of v in degrees, counter-clockwise from +x, in (-180, 180].
float angle_deg(Vec2 v);
// Unit vector at the given angle (degrees, counter-clockwise from +x).
Vec2 direction_deg(float deg);

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    Vec3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec3&) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float sqr_length() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vec3 normalized() const;

    static constexpr Vec3 zero() { return {}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product, as used for scales.
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);

// Unit quaternion rotation.
struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Quat identity() { return {}; }
    // Degrees; applied Z, then X, then Y (so the result is qy * qx * qz).
    static Quat from_euler(Vec3 deg);
    static Quat axis_angle(Vec3 axis, float deg);
    // Degrees, each in [0, 360); when x is +-90 the z part is folded into y.
    [[nodiscard]] Vec3 to_euler() const;

    [[nodiscard]] Quat inverse() const { return {w, -x, -y, -z}; }
    [[nodiscard]] Vec3 rotate(Vec3 v) const;
    [[nodiscard]] Quat normalized() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const { return rotate(v); }
};

// Angle in [0, 360).
float wrap_angle_360(float deg);
// Shortest signed difference b - a in (-180, 180].
float delta_angle(float a, float b);

}  // namespace engine
