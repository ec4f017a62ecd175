#pragma once
// Lays rich-text runs out in a box: line breaks at spaces for Latin text and
// between CJK characters, "\n" as a forced break, alignment and optional best
// fit. Coordinates are in pixels from the box's top-left corner, y down.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rich_text.hpp"

namespace engine {

struct FontMetrics {
    float ascent = 0.0f;       // baseline below the line top
    float line_height = 0.0f;  // distance between the tops of two lines
};

// What layout needs to know about the fonts; SDL_ttf in the game, fixed widths in tests.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    [[nodiscard]] virtual float advance(std::string_view utf8, float size, bool bold) const = 0;
    [[nodiscard]] virtual FontMetrics metrics(float size, bool bold) const = 0;
};

enum class HorizontalAlign { left, center, right };
enum class VerticalAlign { top, middle, bottom };

struct TextLayoutOptions {
    float box_width = 0.0f;
    float box_height = 0.0f;
    bool wrap = true;  // off: only "\n" breaks lines
    HorizontalAlign horizontal = HorizontalAlign::left;
    VerticalAlign vertical = VerticalAlign::top;
    bool best_fit = false;   // shrink every size until the text fits the box
    float min_size = 10.0f;  // best fit never shrinks the base size below this
    float line_spacing = 1.0f;
};

struct PlacedRun {
    std::string text;
    TextStyle style;  // size already scaled by best fit
    float x = 0.0f;
    float y = 0.0f;  // top of the run's own font box
    float width = 0.0f;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float baseline = 0.0f;  // from the box top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
    float scale = 1.0f;   // what best fit applied
};

TextLayout layout_rich_text(const std::vector<TextRun>& runs, const TextStyle& base,
                            const TextLayoutOptions& options, const TextMeasurer& measurer);

// True when a line may break between the two characters (neither a space nor "\n").
bool can_break_between(char32_t before, char32_t after);

}  // namespace engine
