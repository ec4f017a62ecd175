/*
 * Scrolls a content rect inside its viewport by sending drags, new content and the per-frame
 * update through set_offset, which clamps to the current layout sizes and then moves the content's
 * anchored y.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

void ScrollView::visit_refs(RefVisitor& v) {
    v("content", content_);
}

void ScrollView::set_content(Handle<RectTransform> content) {
    content_ = std::move(content);
    set_offset(offset_);
}

float ScrollView::max_offset() const {
    RectTransform* content = content_.get();
    auto* viewport = attached() ? game_object().get_component<RectTransform>() : nullptr;
    if (!content || !viewport) return 0.0f;
    // Content 900 high in a 600 viewport can scroll 300; shorter content gives 0, not a negative
    // range.
    return std::max(0.0f, content->layout_rect().size().y - viewport->layout_rect().size().y);
}

void ScrollView::set_offset(float offset) {
    // NaN is caught before the clamp, since its comparisons are false and it could otherwise stay
    // in offset_.
    offset_ = std::isnan(offset) ? 0.0f : clamp(offset, 0.0f, max_offset());
    if (RectTransform* content = content_.get())
        content->set_anchored_position({content->anchored_position().x, offset_});
}

void ScrollView::drag_by(Vec2 screen_delta) {
    auto* viewport = attached() ? game_object().get_component<RectTransform>() : nullptr;
    Canvas* canvas = viewport ? viewport->canvas() : nullptr;
    // Pixels become canvas units: at scale 2, a 30-pixel upward drag adds 15.
    float scale = canvas ? canvas->scale_factor() : 1.0f;
    // Finger up (screen y decreasing) pulls the content up.
    set_offset(offset_ - screen_delta.y / scale);
}

}  // namespace engine
