/*
 * Draws and measures UTF-8 text that may need more than one font. The constructor fills files_ and
 * faces_ in step, so one face index serves both; the fonts are opened on first use and kept until
 * the destructor. split cuts text into runs by asking the resizable probe fonts, then measure and
 * render fetch a font of the exact size for each run. render sizes its surface by metrics.
 */
#include "platform/sdl/font_library.hpp"

#include <algorithm>

#include "platform/ui/rich_text_utf8.hpp"

namespace engine {
namespace {

bool keeps_current_face(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c < 0x20;
}

}  // namespace

FontLibrary::FontLibrary(std::string_view cjk_region) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    const std::vector<std::string> families{"DejaVu Sans", "Noto Sans CJK " + std::string(cjk_region)};
    const FontFinder finder;
    for (const std::string& family : families) {
        // A family without a regular face is left out even if it has a bold one. Both vectors grow
        // together here, which keeps their indices equal.
        if (auto regular = finder.find(family, false)) {
            faces_.push_back(*regular);
            files_.push_back({*regular, finder.find(family, true)});
        }
    }
    if (faces_.empty()) error_ = "no font found (looked for DejaVu Sans and Noto Sans CJK)";
}

FontLibrary::~FontLibrary() {
    // Close the fonts before TTF_Quit: left to the members' own destruction, they would go only
    // after this body has shut SDL_ttf down.
    fonts_.clear();
    probes_.clear();
    if (ttf_ready_) TTF_Quit();
}

FontPtr FontLibrary::open(std::size_t face, int size, bool bold) const {
    const FaceFiles& files = files_[face];
    const FontFace& chosen = bold && files.bold ? *files.bold : files.regular;
    FontPtr opened(TTF_OpenFontIndex(chosen.file.c_str(), size, chosen.index));
    if (opened) {
        // No bold file for this family: let SDL_ttf embolden the regular one.
        if (bold && !files.bold) TTF_SetFontStyle(opened.get(), TTF_STYLE_BOLD);
        TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
    }
    return opened;
}

TTF_Font* FontLibrary::font(std::size_t face, int size, bool bold) {
    if (face >= files_.size()) return nullptr;
    // Clamped before the key is built, so sizes 0 and -3 share the entry for 1.
    size = std::max(1, size);
    const FontKey key{face, size, bold};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // A failed open is stored as null too, so later calls for this key return null without trying
    // the file again.
    return fonts_.emplace(key, open(face, size, bold)).first->second.get();
}

TTF_Font* FontLibrary::probe(std::size_t face, int size, bool bold) {
    if (face >= files_.size()) return nullptr;
    size = std::max(1, size);
    // Opening Noto Sans CJK takes milliseconds each time, and every line's height asks every
    // face: one font per face resized for those questions, which answer as a font opened at
    // that size does (SDL_ttf sets the size on opening the same way).
    const auto key = std::pair{face, bold};
    auto it = probes_.find(key);
    if (it == probes_.end()) it = probes_.emplace(key, open(face, size, bold)).first;
    TTF_Font* f = it->second.get();
    // Resizing changes the one shared font, so a result holds only until the next probe of this
    // face and weight at another size. If the font is null or refuses the size, the exact-size
    // cache answers instead.
    if (!f || TTF_SetFontSize(f, size) != 0) return font(face, size, bold);
    return f;
}

std::vector<FontSpan> FontLibrary::split(std::string_view utf8, int size, bool bold) {
    std::vector<FontSpan> spans;
    const auto provides = [&](std::size_t face, char32_t c) {
        TTF_Font* f = probe(face, size, bold);
        return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
    };
    for_each_utf8(utf8, [&](const Utf8Char& c) {
        const std::string_view bytes = utf8.substr(c.begin, c.end - c.begin);
        // The current face is asked first, so the font changes only when it must: a Latin letter
        // after a Korean syllable stays in the CJK span if that font has it, though DejaVu Sans
        // comes earlier in the list.
        if (!spans.empty() && (keeps_current_face(c.code) || provides(spans.back().face, c.code))) {
            spans.back().text += bytes;
            return;
        }
        std::size_t face = spans.empty() ? 0 : spans.back().face;
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            if (provides(i, c.code)) {
                face = i;
                break;
            }
        }
        // Once a span exists, the search ends on the same face only when no face has the
        // character; it then joins that span.
        if (!spans.empty() && spans.back().face == face) {
            spans.back().text += bytes;
        } else {
            spans.push_back({face, std::string(bytes)});
        }
    });
    return spans;
}

int FontLibrary::measure(std::string_view utf8, int size, bool bold) {
    int total = 0;
    for (const FontSpan& span : split(utf8, size, bold)) {
        int w = 0;
        int h = 0;
        TTF_Font* f = font(span.face, size, bold);
        if (f && TTF_SizeUTF8(f, span.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

FontMetrics FontLibrary::metrics(int size, bool bold) {
    // Every face counts, so a line's height does not jump when a CJK character appears.
    int ascent = 0;
    int descent = 0;
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (TTF_Font* f = probe(i, size, bold)) {
            ascent = std::max(ascent, TTF_FontAscent(f));
            // SDL_ttf gives descent as a negative number. Faces with 19/-5 and 23/-6 yield ascent
            // 23, descent 6 and a line height of 29.
            descent = std::max(descent, -TTF_FontDescent(f));
        }
    }
    return {static_cast<float>(ascent), static_cast<float>(ascent + descent)};
}

SurfacePtr FontLibrary::render(std::string_view utf8, int size, bool bold, SDL_Color color) {
    std::vector<std::pair<SurfacePtr, int>> pieces;  // surface and its font's ascent
    int width = 0;
    for (const FontSpan& span : split(utf8, size, bold)) {
        TTF_Font* f = font(span.face, size, bold);
        if (!f) continue;
        SurfacePtr piece(TTF_RenderUTF8_Blended(f, span.text.c_str(), color));
        if (!piece) continue;
        width += piece->w;
        pieces.emplace_back(std::move(piece), TTF_FontAscent(f));
    }
    if (pieces.empty() || width <= 0) return nullptr;
    const FontMetrics m = metrics(size, bold);
    const int ascent = static_cast<int>(m.ascent);
    const int height = static_cast<int>(m.line_height);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    int x = 0;
    for (auto& [piece, piece_ascent] : pieces) {
        // Copy, not blend: blending onto the transparent target would darken the glyph edges.
        SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
        // Lowers each piece so the baselines meet: with a line ascent of 23, a piece whose ascent
        // is 19 starts at y 4.
        SDL_Rect dst{x, ascent - piece_ascent, piece->w, piece->h};
        SDL_BlitSurface(piece.get(), nullptr, out.get(), &dst);
        x += piece->w;
    }
    return out;
}

}  // namespace engine
