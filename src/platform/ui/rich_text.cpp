/*
 * Turns markup into runs of evenly styled text in three passes. tokenize cuts the input into plain
 * text and well-formed tags, match_tags marks the tags that have a partner, and parse_rich_text
 * walks the tokens with a stack of styles, writing unmatched tags out as text. Tokens only view
 * the caller's markup, while the runs own their text. strip_rich_text goes through the same
 * passes, so it removes exactly the tags that parsing would apply.
 */
#include "platform/ui/rich_text.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace engine {
namespace {

enum class TagKind { bold, color, size };

// raw views the markup, so a token must not outlive it. It keeps a tag's full spelling, brackets
// included, so that the tag can still be shown as text. color and size mean something only in an
// opening tag of that kind.
struct Token {
    enum class Type { text, open, close } type = Type::text;
    TagKind kind = TagKind::bold;
    std::string_view raw;
    TextColor color;
    float size = 0.0f;
    bool matched = false;
};

struct NamedColor {
    std::string_view name;
    TextColor color;
};

// The colour names rich text commonly accepts, with their usual values.
constexpr std::array<NamedColor, 24> k_named_colors{{
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},      {"pink", {255, 192, 203, 255}},
}};

// Touches ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through unchanged
// whatever the locale.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view unquote(std::string_view v) {
    // The length check stops a lone quote from counting as both ends. Quotes that don't pair up
    // stay in the value, which then fails to parse as a colour or size.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<TextColor> parse_hex(std::string_view hex) {
    // Both accepted lengths are even, which keeps hex[i + 1] below in range.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only by an eight-digit value. "ff8800" gives 255,
    // 136, 0, 255.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hex_digit(hex[i]);
        const int lo = hex_digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return TextColor{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> parse_size(std::string_view v) {
    v = unquote(v);
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "32px". Writing the last test as !(size > 0) turns away NaN as well as zero and negative
    // sizes.
    if (ec != std::errc{} || end != v.data() + v.size() || !(size > 0.0f)) return std::nullopt;
    return size;
}

// Reads the inside of <...>; nullopt when it is not a tag we understand.
std::optional<Token> parse_tag(std::string_view inner, std::string_view raw) {
    Token t;
    t.raw = raw;
    if (!inner.empty() && inner.front() == '/') {
        const std::string_view name = inner.substr(1);
        t.type = Token::Type::close;
        if (equals_ignore_case(name, "b")) {
            t.kind = TagKind::bold;
        } else if (equals_ignore_case(name, "color")) {
            t.kind = TagKind::color;
        } else if (equals_ignore_case(name, "size")) {
            t.kind = TagKind::size;
        } else {
            return std::nullopt;
        }
        return t;
    }
    t.type = Token::Type::open;
    // Nothing is trimmed here or for closing tags: "<b >" and "</b >" are not recognised and stay
    // text.
    if (equals_ignore_case(inner, "b")) {
        t.kind = TagKind::bold;
        return t;
    }
    const std::size_t eq = inner.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = inner.substr(0, eq);
    const std::string_view value = inner.substr(eq + 1);
    if (equals_ignore_case(name, "color")) {
        const auto color = parse_text_color(value);
        if (!color) return std::nullopt;
        t.kind = TagKind::color;
        t.color = *color;
        return t;
    }
    if (equals_ignore_case(name, "size")) {
        const auto size = parse_size(value);
        if (!size) return std::nullopt;
        t.kind = TagKind::size;
        t.size = *size;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    const auto add_text = [&](std::string_view text) {
        if (text.empty()) return;
        Token t;
        t.raw = text;
        tokens.push_back(t);
    };
    std::size_t pos = 0;
    while (pos < markup.size()) {
        const std::size_t open = markup.find('<', pos);
        if (open == std::string_view::npos) {
            add_text(markup.substr(pos));
            break;
        }
        add_text(markup.substr(pos, open - pos));
        const std::size_t close = markup.find('>', open + 1);
        const std::size_t next_open = markup.find('<', open + 1);
        // Another '<' before the next '>' means this one opens no tag: in "1 < 2 <b>x</b>" the
        // first '<' becomes text and scanning resumes right after it. With no further '<',
        // next_open is npos, the largest value, so the comparison is false.
        if (close == std::string_view::npos || next_open < close) {
            // A stray '<' is just a character.
            add_text(markup.substr(open, 1));
            pos = open + 1;
            continue;
        }
        const std::string_view raw = markup.substr(open, close + 1 - open);
        if (auto tag = parse_tag(markup.substr(open + 1, close - open - 1), raw)) {
            tokens.push_back(*tag);
        } else {
            add_text(raw);
        }
        pos = close + 1;
    }
    return tokens;
}

// Pairs every closing tag with the innermost open tag; a tag left without its
// partner falls back to text.
void match_tags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner, innermost last. Only the top may pair,
    // so in "<b><size=40>x</b></size>" the </b> meets size and stays text, </size> pairs, and <b>
    // is left unmatched: the result is "<b>" in the base style, then "x</b>" at 40.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::open) {
            open.push_back(i);
        } else if (t.type == Token::Type::close && !open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

// A leading '#' commits to hex, so a bad hex value fails without trying the names.
std::optional<TextColor> parse_text_color(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') return parse_hex(value.substr(1));
    for (const NamedColor& named : k_named_colors) {
        if (equals_ignore_case(value, named.name)) return named.color;
    }
    return std::nullopt;
}

std::vector<TextRun> parse_rich_text(std::string_view markup, const TextStyle& base) {
    std::vector<Token> tokens = tokenize(markup);
    match_tags(tokens);

    std::vector<TextRun> runs;
    // The base style sits at the bottom and is never popped, because match_tags marks a closing
    // tag only together with an earlier opening one.
    std::vector<TextStyle> styles{base};
    const auto append = [&](std::string_view text) {
        // Comparing styles rather than tags lets text around an empty or redundant tag join up:
        // "a<b></b>c" yields the single run "ac".
        if (!runs.empty() && runs.back().style == styles.back()) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), styles.back()});
        }
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::text || !t.matched) {
            append(t.raw);
        } else if (t.type == Token::Type::open) {
            // Starting from a copy of the enclosing style lets tags add up, so bold inside red
            // stays red, and popping restores all attributes at once.
            TextStyle next = styles.back();
            switch (t.kind) {
                case TagKind::bold:
                    next.bold = true;
                    break;
                case TagKind::color:
                    next.color = t.color;
                    break;
                case TagKind::size:
                    next.size = t.size;
                    break;
            }
            styles.push_back(next);
        } else {
            styles.pop_back();
        }
    }
    return runs;
}

std::string strip_rich_text(std::string_view markup) {
    std::string out;
    // The style passed in doesn't matter, since only the text of the runs is kept.
    for (const TextRun& run : parse_rich_text(markup, TextStyle{})) out += run.text;
    return out;
}

}  // namespace engine
