#pragma once
// Placement of a widget inside its parent's rect. Anchors are normalised points
// of the parent rect (min == max pins the widget to one point, min != max
// stretches it); size_delta is the size beyond the anchor span, and
// anchored_position the pivot's offset from the anchor point. The object's
// Transform local scale (x, y) scales the widget and its subtree about the pivot,
// which is what pop-in tweens use.
//
// The parent is the nearest ancestor with a RectTransform; an object holding a
// Canvas always fills the whole screen. The computed rect is cached and only
// recomputed when this widget or something above it changes.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Canvas;

class RectTransform : public ComponentOf<RectTransform> {
public:
    [[nodiscard]] Vec2 anchor_min() const { return anchor_min_; }
    void set_anchor_min(Vec2 v) { change(anchor_min_, v); }
    [[nodiscard]] Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_max(Vec2 v) { change(anchor_max_, v); }
    void set_anchors(Vec2 min, Vec2 max) {
        set_anchor_min(min);
        set_anchor_max(max);
    }
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 v) { change(pivot_, v); }
    [[nodiscard]] Vec2 anchored_position() const { return anchored_position_; }
    void set_anchored_position(Vec2 v) { change(anchored_position_, v); }
    [[nodiscard]] Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 v) { change(size_delta_, v); }
    // Anchors and offsets in one go: a fixed-size widget at one anchor point.
    void place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Stretches over the whole parent.
    void fill_parent();

    // On screen, in canvas units, scales applied.
    [[nodiscard]] Rect rect() const;
    // Before this widget's own scale, in its parent's layout space (what children lay out in).
    [[nodiscard]] Rect layout_rect() const { return frame().rect; }
    // Canvas units per layout unit: this widget's and its ancestors' scales together.
    [[nodiscard]] Vec2 lossy_scale() const { return frame().scale; }
    // Moves the widget (through anchored_position) so its rect centre lands on a canvas point.
    void set_center(Vec2 canvas_point);

    // The canvas this widget is laid out on, or nullptr.
    [[nodiscard]] Canvas* canvas() const;

private:
    // A rect in layout space and the map from that space to canvas units.
    struct Frame {
        Rect rect;
        Vec2 scale = Vec2::one();
        Vec2 offset;
        [[nodiscard]] Vec2 to_canvas(Vec2 p) const {
            return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
        }
        bool operator==(const Frame&) const = default;
    };

    void change(Vec2& field, Vec2 v) {
        if (field == v) return;
        field = v;
        ++revision_;
    }
    [[nodiscard]] const Frame& frame() const;
    [[nodiscard]] Frame parent_frame() const;

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_;
    Vec2 size_delta_{100.0f, 100.0f};

    // Cache: valid while the parent frame, own scale and revision match.
    unsigned revision_ = 1;
    mutable unsigned cached_revision_ = 0;
    mutable Frame cached_parent_;
    mutable Vec2 cached_scale_;
    mutable Frame frame_;
};

}  // namespace engine
