/*
 * Breaks styled runs into lines, places them in a box and, if asked, shrinks them until they fit.
 * Layouter flattens the runs into glyphs and groups those into words once, as neither depends on
 * the scale; each run() then breaks lines, builds them and places them for one scale. Words and
 * spans are index ranges into glyphs_, and glyphs point back into the runs' text. Widths and font
 * metrics come from the measurer.
 */
#include "platform/ui/rich_text_layout.hpp"

#include <algorithm>
#include <string_view>

#include "platform/ui/rich_text_utf8.hpp"

namespace engine {
namespace {

bool in_range(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

bool is_cjk(char32_t c) {
    return in_range(c, 0x1100, 0x11FF) ||  // Hangul Jamo
           in_range(c, 0x2E80, 0x303F) ||  // radicals, CJK symbols and punctuation
           in_range(c, 0x3040, 0x31FF) ||  // kana, compatibility Jamo, kana extensions
           in_range(c, 0x3400, 0x4DBF) ||  // Han extension A
           in_range(c, 0x4E00, 0x9FFF) ||  // Han
           in_range(c, 0xAC00, 0xD7AF) ||  // Hangul syllables
           in_range(c, 0xF900, 0xFAFF) ||  // Han compatibility
           in_range(c, 0xFF00, 0xFFEF) ||  // full-width forms
           in_range(c, 0x20000, 0x2FFFF);  // Han extensions
}

// Characters that must not begin a line.
bool is_closing(char32_t c) {
    static constexpr std::u32string_view closing =
        U",.!?:;)]}%、。，．・：；？！ー」』）】〕〉》〗〙〟’”｝］〜…‥ゝゞ々"
        U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    return closing.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool is_opening(char32_t c) {
    static constexpr std::u32string_view opening = U"([{「『（【〔〈《〖〘〝‘“｛［";
    return opening.find(c) != std::u32string_view::npos;
}

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// run is an index into runs_; begin and end are offsets into that run's text, end exclusive. A
// word can therefore cross from one style into another.
struct Glyph {
    std::size_t run;
    std::size_t begin;
    std::size_t end;
    char32_t code;
};

// A piece that is never broken inside (except when it alone overflows a line),
// its trailing spaces, and whether a "\n" follows.
struct Word {
    // All three are glyph indices: the body is [begin, body_end) and its trailing spaces
    // [body_end, end). A "\n" sits at index end, outside the word. The body is empty for a blank
    // line or leading spaces.
    std::size_t begin;
    std::size_t body_end;
    std::size_t end;
    bool hard_break;
};

struct Span {
    std::size_t begin;
    std::size_t end;
};

// Keeps references to all four constructor arguments, so they must outlive it.
class Layouter {
public:
    Layouter(const std::vector<TextRun>& runs, const TextStyle& base, const TextLayoutOptions& options,
             const TextMeasurer& measurer)
        : runs_(runs), base_(base), options_(options), measurer_(measurer) {
        for (std::size_t r = 0; r < runs.size(); ++r) {
            for_each_utf8(runs[r].text, [&](const Utf8Char& c) {
                // Dropping "\r" makes "\r\n" act as one break. The gap it leaves in the offsets is
                // what for_each_piece looks for.
                if (c.code != U'\r') glyphs_.push_back({r, c.begin, c.end, c.code});
            });
        }
        split_words();
    }

    [[nodiscard]] bool empty() const { return glyphs_.empty(); }

    TextLayout run(float scale) {
        // Must be set before breaking lines, since size_of reads it for every measurement.
        scale_ = scale;
        TextLayout layout;
        layout.scale = scale;
        for (const Span& span : break_lines()) layout.lines.push_back(make_line(span));
        place(layout);
        return layout;
    }

private:
    [[nodiscard]] bool wraps() const { return options_.wrap && options_.box_width > 0.0f; }

    [[nodiscard]] float size_of(const TextStyle& style) const { return style.size * scale_; }

    [[nodiscard]] bool is_break_glyph(std::size_t i) const {
        return is_space(glyphs_[i].code) || glyphs_[i].code == U'\n';
    }

    void split_words() {
        const std::size_t n = glyphs_.size();
        std::size_t i = 0;
        while (i < n) {
            // "ab cd\n" gives {0, 2, 3, false} and {3, 5, 5, true}. Each pass takes at least one
            // glyph, be it body, space or "\n", so the loop ends.
            Word w{i, i, i, false};
            std::size_t j = i;
            while (j < n && !is_break_glyph(j)) {
                ++j;
                // This is how CJK text wraps without spaces: two Han characters in a row become
                // two words with no spaces between them.
                if (j < n && !is_break_glyph(j) && can_break_between(glyphs_[j - 1].code, glyphs_[j].code)) {
                    break;
                }
            }
            w.body_end = j;
            while (j < n && is_space(glyphs_[j].code)) ++j;
            w.end = j;
            if (j < n && glyphs_[j].code == U'\n') {
                w.hard_break = true;
                ++j;
            }
            words_.push_back(w);
            i = j;
        }
    }

    // Calls f(run index, text) for each same-run stretch of glyphs [begin, end).
    template <class F>
    void for_each_piece(std::size_t begin, std::size_t end, F&& f) const {
        std::size_t i = begin;
        while (i < end) {
            std::size_t j = i + 1;
            // Dropped characters ("\r") end a piece, so they never reach the fonts.
            while (j < end && glyphs_[j].run == glyphs_[i].run && glyphs_[j].begin == glyphs_[j - 1].end) ++j;
            const std::string_view text = runs_[glyphs_[i].run].text;
            f(glyphs_[i].run, text.substr(glyphs_[i].begin, glyphs_[j - 1].end - glyphs_[i].begin));
            i = j;
        }
    }

    [[nodiscard]] float width(std::size_t begin, std::size_t end) const {
        float w = 0.0f;
        for_each_piece(begin, end, [&](std::size_t run, std::string_view text) {
            const TextStyle& s = runs_[run].style;
            w += measurer_.advance(text, size_of(s), s.bold);
        });
        return w;
    }

    std::vector<Span> break_lines() const {
        std::vector<Span> lines;
        const float max_width = options_.box_width;
        std::size_t line_begin = 0;
        std::size_t line_end = 0;
        float line_width = 0.0f;
        // Width of the spaces after the last word, counted only once another word joins the line.
        // Spaces at a wrap thus neither cause it nor widen the line.
        float pending_spaces = 0.0f;
        const auto finish = [&](std::size_t next_begin) {
            lines.push_back({line_begin, line_end});
            // Whatever lies between line_end and next_begin, such as spaces at a wrap or a "\n",
            // belongs to no line.
            line_begin = line_end = next_begin;
            line_width = pending_spaces = 0.0f;
        };
        for (const Word& w : words_) {
            const float body = width(w.begin, w.body_end);
            const bool has_content = line_end > line_begin;
            // With a box of 100, a line of 60 and a space of 10, a body of 30 still fits at
            // exactly 100, while one of 40 makes 110 and wraps. A word without a body never wraps.
            if (wraps() && has_content && w.body_end > w.begin &&
                line_width + pending_spaces + body > max_width) {
                finish(w.begin);
            }
            if (wraps() && line_end == line_begin && body > max_width) {
                // One word wider than the box: break it between characters.
                std::size_t seg = w.begin;
                for (std::size_t k = w.begin; k < w.body_end; ++k) {
                    // k > seg leaves at least one glyph on each line, even in a box narrower than
                    // a single character. The segment is measured as one string each time, not as
                    // a sum of characters.
                    if (k > seg && width(seg, k + 1) > max_width) {
                        line_end = k;
                        finish(k);
                        seg = k;
                    }
                }
                line_width = width(seg, w.body_end);
            } else {
                line_width += pending_spaces + body;
            }
            line_end = w.body_end;
            pending_spaces = width(w.body_end, w.end);
            if (w.hard_break) {
                // Spaces before a forced break stay visible but do not count toward wrapping.
                line_end = w.end;
                // The + 1 steps over the "\n" glyph itself.
                finish(w.end + 1);
            } else if (!wraps()) {
                line_end = w.end;
                line_width += pending_spaces;
                pending_spaces = 0.0f;
            }
        }
        // Closes the line still open. After a final "\n" it adds an empty one, so "a\n" has two
        // lines, and text made only of spaces still gets one line.
        if (!words_.empty() && (line_end > line_begin || words_.back().hard_break || lines.empty())) {
            finish(line_end);
        }
        return lines;
    }

    TextLine make_line(const Span& span) const {
        TextLine line;
        float ascent = 0.0f;
        float descent = 0.0f;
        const auto add_metrics = [&](const TextStyle& s) {
            const FontMetrics m = measurer_.metrics(size_of(s), s.bold);
            // Ascent and descent grow separately because all runs share a baseline. Ascent 30 with
            // height 40 beside ascent 20 with height 36 gives 30 + 16 = 46, taller than either run
            // alone.
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.line_height - m.ascent);
        };
        float x = 0.0f;
        for_each_piece(span.begin, span.end, [&](std::size_t run, std::string_view text) {
            TextStyle style = runs_[run].style;
            style.size = size_of(style);
            const float w = measurer_.advance(text, style.size, style.bold);
            line.runs.push_back({std::string(text), style, x, 0.0f, w});
            x += w;
            // Takes the unscaled style, because add_metrics applies the scale itself; passing the
            // local copy would scale it twice.
            add_metrics(runs_[run].style);
        });
        // An empty line has no run to measure, so the base style gives it its height.
        if (line.runs.empty()) add_metrics(base_);
        line.width = x;
        line.height = ascent + descent;
        line.baseline = ascent;
        return line;
    }

    void place(TextLayout& layout) const {
        float total = 0.0f;
        // Spacing also applies to the last line: two lines of 40 at 1.2 total 96.
        for (const TextLine& line : layout.lines) total += line.height * options_.line_spacing;
        layout.height = total;
        float y = 0.0f;
        // Text taller than the box gets a negative start and sticks out equally at both ends: 120
        // in a box of 100 starts at -10.
        if (options_.vertical == VerticalAlign::middle) y = (options_.box_height - total) * 0.5f;
        if (options_.vertical == VerticalAlign::bottom) y = options_.box_height - total;
        for (TextLine& line : layout.lines) {
            layout.width = std::max(layout.width, line.width);
            if (options_.horizontal == HorizontalAlign::center)
                line.x = (options_.box_width - line.width) * 0.5f;
            if (options_.horizontal == HorizontalAlign::right) line.x = options_.box_width - line.width;
            line.y = y;
            for (PlacedRun& run : line.runs) {
                run.x += line.x;
                // Lowers smaller runs onto the shared baseline: with a baseline of 30, a run whose
                // ascent is 20 starts 10 below the line's top. The stored size is already scaled,
                // so it isn't passed through size_of.
                run.y = y + line.baseline - measurer_.metrics(run.style.size, run.style.bold).ascent;
            }
            // Changes from line-relative to box-relative, so it has to follow the loop above,
            // which needs the relative value.
            line.baseline += y;
            y += line.height * options_.line_spacing;
        }
    }

    const std::vector<TextRun>& runs_;
    const TextStyle& base_;
    const TextLayoutOptions& options_;
    const TextMeasurer& measurer_;
    std::vector<Glyph> glyphs_;
    std::vector<Word> words_;
    float scale_ = 1.0f;
};

bool fits(const TextLayout& layout, const TextLayoutOptions& options) {
    // Tolerates small float rounding errors, which could otherwise trigger a needless shrink.
    const float slack = 0.01f;
    // A box side of zero or less does not limit that direction.
    return (options.box_height <= 0.0f || layout.height <= options.box_height + slack) &&
           (options.box_width <= 0.0f || layout.width <= options.box_width + slack);
}

}  // namespace

bool can_break_between(char32_t before, char32_t after) {
    // These bans come before the CJK test because CJK punctuation passes that test too: a full
    // stop after a Han character stays attached to it.
    if (is_closing(after) || is_opening(before)) return false;
    return is_cjk(before) || is_cjk(after);
}

TextLayout layout_rich_text(const std::vector<TextRun>& runs, const TextStyle& base,
                            const TextLayoutOptions& options, const TextMeasurer& measurer) {
    Layouter layouter(runs, base, options, measurer);
    if (layouter.empty()) return {};
    TextLayout layout = layouter.run(1.0f);
    // The size check also protects the division by base.size below.
    if (!options.best_fit || base.size <= 0.0f) return layout;
    // Whole pixel steps of the base size, as font sizes are whole pixels anyway.
    for (float size = base.size - 1.0f; !fits(layout, options) && size >= options.min_size; size -= 1.0f) {
        // All styles shrink by the same ratio: base 32 tried at 28 is 0.875, so a run of size 64
        // becomes 56. If nothing fits down to min_size, the last attempt is returned although it
        // overflows.
        layout = layouter.run(size / base.size);
    }
    return layout;
}

}  // namespace engine
