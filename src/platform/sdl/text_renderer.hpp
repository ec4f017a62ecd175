#pragma once
// Draws laid-out rich text. Each run becomes one texture, kept in an LRU cache
// keyed by font, size, style, text and colour so that static labels are not
// re-rendered every frame. Opacity is applied at draw time and is not part of
// the key, so fading text reuses its texture.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/lru_cache.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/ui/rich_text_layout.hpp"

namespace engine {

struct GlyphRunKey {
    std::string font;  // the library's families in order
    int size = 0;
    bool bold = false;
    std::string text;
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator<(const GlyphRunKey& x, const GlyphRunKey& y) {
        return std::tie(x.font, x.size, x.bold, x.text, x.r, x.g, x.b) <
               std::tie(y.font, y.size, y.bold, y.text, y.r, y.g, y.b);
    }
};

struct GlyphRunTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    // Both are borrowed and must outlive the renderer.
    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t capacity = 512)
        : renderer_(renderer), fonts_(fonts), cache_(capacity) {
        for (const FontFace& face : fonts.faces()) font_key_ += face.family + ';';
    }

    // Null for empty or unrenderable text.
    const GlyphRunTexture* run_texture(std::string_view text, int size, bool bold, TextColor color);

    // Draws a layout into the list with its top-left corner at origin; opacity multiplies
    // each run's alpha.
    void draw(const TextLayout& layout, SDL_FPoint origin, float opacity, DrawList& out);

    [[nodiscard]] std::size_t cached_runs() const { return cache_.size(); }
    // Run textures made so far: a texture made since a frame was drawn may sit where an
    // evicted one was.
    [[nodiscard]] std::uint64_t made_count() const { return made_; }

private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    LruCache<GlyphRunKey, GlyphRunTexture> cache_;
    std::string font_key_;
    std::uint64_t made_ = 0;
};

}  // namespace engine
