/*
 * Computes a widget's rect from its anchors, pivot and size and maps it to canvas units. Results
 * are pulled, not pushed: frame() asks parent_frame(), which climbs to the nearest laid-out
 * ancestor and so on up to a canvas, and recomputes only when its cache no longer matches. A
 * change higher up is therefore noticed at the next read, without any notification.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

namespace {
// Normalised point of a rect: (0,0) bottom-left, (1,1) top-right.
Vec2 point_in(const Rect& r, Vec2 n) {
    return {r.min.x + (r.max.x - r.min.x) * n.x, r.min.y + (r.max.y - r.min.y) * n.y};
}
}  // namespace

void RectTransform::place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    set_anchors(anchor, anchor);
    set_pivot(pivot);
    set_anchored_position(position);
    set_size_delta(size);
}

void RectTransform::fill_parent() {
    set_anchors(Vec2::zero(), Vec2::one());
    set_anchored_position(Vec2::zero());
    set_size_delta(Vec2::zero());
}

RectTransform::Frame RectTransform::parent_frame() const {
    // Ancestors with neither component are skipped. If none has one, the widget is laid out in a
    // default Frame with scale 1.
    for (GameObject* p = game_object().parent(); p; p = p->parent()) {
        if (auto* rt = p->get_component<RectTransform>()) return rt->frame();
        if (auto* c = p->get_component<Canvas>()) return {c->rect(), Vec2::one(), Vec2::zero()};
    }
    return {};
}

const RectTransform::Frame& RectTransform::frame() const {
    if (!attached()) return frame_;
    if (auto* c = game_object().get_component<Canvas>()) {
        frame_ = {c->rect(), Vec2::one(), Vec2::zero()};
        return frame_;
    }
    Frame parent = parent_frame();
    Vec3 s3 = game_object().transform().local_scale();
    Vec2 scale{s3.x, s3.y};
    // revision_ starts at 1 and cached_revision_ at 0, so the first call can't match and computes
    // the frame.
    if (cached_revision_ == revision_ && cached_parent_ == parent && cached_scale_ == scale) return frame_;

    Vec2 lo = point_in(parent.rect, anchor_min_);
    Vec2 hi = point_in(parent.rect, anchor_max_);
    // Along one axis, with a parent from 0 to 1000, both anchors and the pivot at 0.5, position 10
    // and size 100: lo and hi are 500, the pivot lands on 510 and the rect runs from 460 to 560.
    Vec2 size = hi - lo + size_delta_;
    Vec2 anchor_ref = lo + Vec2{(hi.x - lo.x) * pivot_.x, (hi.y - lo.y) * pivot_.y};
    Vec2 pivot_point = anchor_ref + anchored_position_;
    Vec2 min = pivot_point - Vec2{size.x * pivot_.x, size.y * pivot_.y};

    Frame f;
    f.rect = {min, min + size};
    // Own scale about the pivot, then the parent's map: p -> parent(pivot + (p - pivot) * scale).
    f.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    Vec2 pivot_canvas = parent.to_canvas(pivot_point);
    // This offset keeps the pivot in place under scaling: with an unscaled parent, pivot 100 and
    // scale 2 it is -100, so 100 maps to 100 and 110 to 120.
    f.offset = pivot_canvas - Vec2{pivot_point.x * f.scale.x, pivot_point.y * f.scale.y};

    frame_ = f;
    cached_parent_ = parent;
    cached_scale_ = scale;
    cached_revision_ = revision_;
    return frame_;
}

Rect RectTransform::rect() const {
    const Frame& f = frame();
    Vec2 a = f.to_canvas(f.rect.min);
    Vec2 b = f.to_canvas(f.rect.max);
    // A negative scale mirrors; keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void RectTransform::set_center(Vec2 canvas_point) {
    Frame parent = parent_frame();
    Vec2 delta = canvas_point - rect().center();
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
    // delta is in canvas units but anchored_position_ in the parent's layout units: 30 canvas
    // units under a parent scaled by 1.5 are a move of 20. A parent scale of zero has no such
    // inverse, hence the early return.
    set_anchored_position(anchored_position_ + Vec2{delta.x / parent.scale.x, delta.y / parent.scale.y});
}

Canvas* RectTransform::canvas() const {
    return attached() ? game_object().get_component_in_parent<Canvas>() : nullptr;
}

}  // namespace engine
