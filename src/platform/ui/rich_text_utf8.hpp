#pragma once
// Minimal UTF-8 walking for text layout and font fallback. Invalid bytes
// decode as U+FFFD one byte at a time, so broken text still lays out.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct Utf8Char {
    char32_t code = 0;
    std::size_t begin = 0;  // byte offsets in the source text
    std::size_t end = 0;
};

// Decodes the character that starts at byte `pos`.
inline Utf8Char utf8_decode_at(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        code = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0x80) {
        return {0xFFFD, pos, pos + 1};
    }
    if (pos + length > text.size()) return {0xFFFD, pos, pos + 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return {0xFFFD, pos, pos + 1};
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    return {code, pos, pos + length};
}

inline void utf8_append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Calls f(Utf8Char) for every character of text.
template <class F>
void for_each_utf8(std::string_view text, F&& f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char c = utf8_decode_at(text, pos);
        f(c);
        pos = c.end;
    }
}

}  // namespace engine
