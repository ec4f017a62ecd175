#pragma once
// Vertical scrolling list. The scroll view's own rect is the viewport: it clips
// what the pointer can hit inside it. The content is a child rect anchored to
// the viewport's top; the offset moves it up, from 0 (top) to the content
// height beyond the viewport, and is re-clamped when the content shrinks.
// Dragging a pointer that started inside the viewport scrolls it and cancels
// the press on whatever button it started on.

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref_visitor.hpp"

namespace engine {

class RectTransform;

class ScrollView : public ComponentOf<ScrollView> {
public:
    [[nodiscard]] const Handle<RectTransform>& content() const { return content_; }
    void set_content(Handle<RectTransform> content);

    // Canvas units the content is moved up by.
    [[nodiscard]] float offset() const { return offset_; }
    void set_offset(float offset);
    [[nodiscard]] float max_offset() const;
    void scroll_to_top() { set_offset(0.0f); }
    // A pointer moved by this many screen pixels (y down) while dragging the list.
    void drag_by(Vec2 screen_delta);

    void update() override { set_offset(offset_); }
    void visit_refs(RefVisitor& v) override;

private:
    Handle<RectTransform> content_;
    float offset_ = 0.0f;
};

}  // namespace engine
