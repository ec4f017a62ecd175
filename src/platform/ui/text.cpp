/*
 * Turns a label's markup and settings into placed lines on demand. layout() gathers its inputs
 * into a CacheKey and compares that with the key of the last result; only a difference makes it
 * parse and lay out again. Setters therefore have nothing to invalidate.
 */
#include "platform/ui/text.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/fixed_advance_measurer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_scale.hpp"

namespace engine {

namespace {
bool same_options(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    return a.box_width == b.box_width && a.box_height == b.box_height && a.wrap == b.wrap &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.best_fit == b.best_fit &&
           a.min_size == b.min_size && a.line_spacing == b.line_spacing;
}

TextColor to_text_color(Color c) {
    auto b = c.to_rgba8();
    return {b[0], b[1], b[2], b[3]};
}
}  // namespace

// An input that can alter the layout has to be compared here, or changing it would return the
// stale result. The measurer counts by address.
bool Text::CacheKey::operator==(const CacheKey& o) const {
    return text == o.text && base == o.base && same_options(options, o.options) && measurer == o.measurer;
}

std::string Text::plain_text() const {
    return strip_rich_text(text_);
}

const TextMeasurer& Text::measurer() const {
    static const FixedAdvanceMeasurer fallback;
    const TextMeasurer* m = attached() ? scene().service<TextMeasurer>() : nullptr;
    return m ? *m : fallback;
}

const TextLayout& Text::layout() const {
    CacheKey key{text_, {to_text_color(color()), font_size_, bold_}, options_, &measurer()};
    auto* rt = attached() ? game_object().get_component<RectTransform>() : nullptr;
    if (rt) {
        // Layout happens before the widget's own scale, which the renderer applies.
        Rect r = rt->layout_rect();
        key.options.box_width = r.size().x;
        key.options.box_height = r.size().y;
    }
    if (const auto* scale = attached() ? scene().service<TextScale>() : nullptr;
        scale && scale->factor > 1.0f) {
        // The reader's scale becomes a best fit from the enlarged size downwards: font size 20 at
        // factor 1.5 starts at 30 and may shrink to 20. A text already using best fit keeps its
        // own lower bound.
        key.options.min_size = key.options.best_fit ? key.options.min_size : font_size_;
        key.options.best_fit = true;
        key.base.size = font_size_ * scale->factor;
    }
    if (cached_ && key == cached_key_) return layout_;
    // layout_ is overwritten in place, so a reference returned earlier shows the new result.
    layout_ = layout_rich_text(parse_rich_text(key.text, key.base), key.base, key.options, *key.measurer);
    cached_key_ = std::move(key);
    cached_ = true;
    return layout_;
}

}  // namespace engine
