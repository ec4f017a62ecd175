#pragma once
// Rich-text layout measured with the real fonts.

#include <algorithm>
#include <cmath>

#include "platform/sdl/font_library.hpp"
#include "platform/ui/rich_text_layout.hpp"

namespace engine {

class FontMeasurer : public TextMeasurer {
public:
    // The library is borrowed and must outlive the measurer.
    explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}

    [[nodiscard]] float advance(std::string_view utf8, float size, bool bold) const override {
        return static_cast<float>(fonts_.measure(utf8, pixel_size(size), bold));
    }
    [[nodiscard]] FontMetrics metrics(float size, bool bold) const override {
        return fonts_.metrics(pixel_size(size), bold);
    }

    // Fonts open at whole pixel sizes.
    static int pixel_size(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

private:
    FontLibrary& fonts_;
};

}  // namespace engine
