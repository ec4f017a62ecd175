#pragma once
// Headless stand-in for real fonts: half the size per Latin character and the
// full size for wide (Hangul, kana, CJK) ones, so layouts in tests are easy to
// predict. Text uses it when the scene registers no TextMeasurer service.

#include "platform/ui/rich_text_layout.hpp"
#include "platform/ui/rich_text_utf8.hpp"

namespace engine {

class FixedAdvanceMeasurer : public TextMeasurer {
public:
    [[nodiscard]] float advance(std::string_view utf8, float size, bool bold) const override {
        (void)bold;
        float w = 0.0f;
        for (std::size_t i = 0; i < utf8.size();) {
            Utf8Char c = utf8_decode_at(utf8, i);
            w += c.code < 0x1100 ? size * 0.5f : size;
            i = c.end;
        }
        return w;
    }
    [[nodiscard]] FontMetrics metrics(float size, bool bold) const override {
        (void)bold;
        return {size * 0.8f, size};
    }
};

}  // namespace engine
