#pragma once
// A rich-text label laid out in its rect. The layout is cached and redone only
// when the text, style, options or rect size change. It is measured by the
// scene's TextMeasurer service (the real fonts on desktop), or by a fixed-advance
// measurer headless.

#include <memory>
#include <string>

#include "platform/ui/graphic.hpp"
#include "platform/ui/rich_text_layout.hpp"

namespace engine {

class Text : public Graphic {
public:
    // Labels do not catch the pointer unless asked, so HUD texts never shield the
    // joystick or the field; a button's own image takes its clicks.
    Text() { set_raycast_target(false); }
    Text(const Text&) = default;

    [[nodiscard]] std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }

    // With markup, as set.
    [[nodiscard]] const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    // What a reader sees: the text without its recognised tags.
    [[nodiscard]] std::string plain_text() const;

    [[nodiscard]] float font_size() const { return font_size_; }
    void set_font_size(float size) { font_size_ = size; }
    [[nodiscard]] bool bold() const { return bold_; }
    void set_bold(bool on) { bold_ = on; }

    [[nodiscard]] HorizontalAlign horizontal_align() const { return options_.horizontal; }
    [[nodiscard]] VerticalAlign vertical_align() const { return options_.vertical; }
    void set_alignment(HorizontalAlign h, VerticalAlign v) {
        options_.horizontal = h;
        options_.vertical = v;
    }
    [[nodiscard]] bool wrap() const { return options_.wrap; }
    void set_wrap(bool on) { options_.wrap = on; }
    [[nodiscard]] bool best_fit() const { return options_.best_fit; }
    void set_best_fit(bool on, float min_size = 10.0f) {
        options_.best_fit = on;
        options_.min_size = min_size;
    }
    void set_line_spacing(float spacing) { options_.line_spacing = spacing; }

    // In canvas units from the rect's top-left corner, y down.
    [[nodiscard]] const TextLayout& layout() const;

private:
    [[nodiscard]] const TextMeasurer& measurer() const;

    std::string text_;
    float font_size_ = 32.0f;
    bool bold_ = false;
    TextLayoutOptions options_;

    struct CacheKey {
        std::string text;
        TextStyle base;
        TextLayoutOptions options;
        const TextMeasurer* measurer = nullptr;
        bool operator==(const CacheKey& o) const;
    };
    mutable CacheKey cached_key_;
    mutable bool cached_ = false;
    mutable TextLayout layout_;
};

}  // namespace engine
