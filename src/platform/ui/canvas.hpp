#pragma once
// Root of a UI tree. Layout happens in canvas units at a reference resolution
// (portrait 1080x1920); the canvas scales that to the screen, blending between
// matching the width (match 0) and the height (match 1) in log space, so one
// layout fits phones and desktop windows of any shape. Canvases with a higher
// sort order draw, and take the pointer, above lower ones.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace engine {

// Screen pixels per canvas unit.
float canvas_scale(Vec2 screen, Vec2 reference, float match);

class Canvas : public ComponentOf<Canvas> {
public:
    [[nodiscard]] Vec2 reference_resolution() const { return reference_; }
    void set_reference_resolution(Vec2 r) { reference_ = r; }
    [[nodiscard]] float match() const { return match_; }
    void set_match(float m) { match_ = clamp01(m); }
    [[nodiscard]] int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }

    // Screen size from the Input service; the reference resolution without one.
    [[nodiscard]] Vec2 screen_size() const;
    [[nodiscard]] float scale_factor() const;
    // The whole screen in canvas units.
    [[nodiscard]] Rect rect() const;

    // Screen pixels (origin top left, y down) to canvas units (origin bottom left, y up).
    [[nodiscard]] Vec2 screen_to_canvas(Vec2 screen) const;
    [[nodiscard]] Vec2 canvas_to_screen(Vec2 point) const;

private:
    Vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    int sort_order_ = 0;
};

}  // namespace engine
