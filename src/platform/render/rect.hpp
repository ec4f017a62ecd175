#pragma once
// Axis-aligned rectangle in world units, for view rects and renderer bounds.

#include <algorithm>
#include <array>

#include "platform/core/math.hpp"

namespace engine {

struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect from_center(Vec2 center, Vec2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    // The degenerate rect at p, to be grown with expand().
    static constexpr Rect at(Vec2 p) { return {p, p}; }

    [[nodiscard]] constexpr Vec2 size() const { return max - min; }
    [[nodiscard]] constexpr Vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Touching edges count, so a sprite exactly at the border is still drawn.
    [[nodiscard]] constexpr bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // Bottom-left, bottom-right, top-right, top-left, the order draw items use.
    [[nodiscard]] constexpr std::array<Vec2, 4> corners() const {
        return {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}};
    }
    void expand(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Grown by margin on every side.
    [[nodiscard]] constexpr Rect inflated(float margin) const {
        return {min - Vec2{margin, margin}, max + Vec2{margin, margin}};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
