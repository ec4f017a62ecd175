/*
 * Turns laid-out runs into textures and queues them in a draw list. For each run, draw asks
 * run_texture, which finds the texture in the cache or renders and stores it, then places it at
 * the origin plus the run's offset.
 */
#include "platform/sdl/text_renderer.hpp"

#include <algorithm>

#include "platform/sdl/font_measurer.hpp"

namespace engine {

const GlyphRunTexture* TextRenderer::run_texture(std::string_view text, int size, bool bold,
                                                 TextColor color) {
    if (text.empty() || !fonts_.ok()) return nullptr;
    GlyphRunKey key{font_key_, size, bold, std::string(text), color.r, color.g, color.b};
    // An entry without a texture records an earlier failure and is answered with null, not tried
    // again.
    if (GlyphRunTexture* hit = cache_.find(key)) return hit->texture ? hit : nullptr;
    GlyphRunTexture entry;
    // Rendered opaque; the colour's alpha is applied as a modulation when drawing.
    if (SurfacePtr surface = fonts_.render(text, size, bold, SDL_Color{color.r, color.g, color.b, 255})) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        ++made_;
        entry.width = surface->w;
        entry.height = surface->h;
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    // Failures are cached too, so whitespace-only runs cost nothing next frame.
    GlyphRunTexture& stored = cache_.insert(key, std::move(entry));
    // Points into the cache, so use it before the next call, whose insert may evict the entry.
    return stored.texture ? &stored : nullptr;
}

void TextRenderer::draw(const TextLayout& layout, SDL_FPoint origin, float opacity, DrawList& out) {
    for (const TextLine& line : layout.lines) {
        for (const PlacedRun& run : line.runs) {
            const GlyphRunTexture* glyphs = run_texture(run.text, FontMeasurer::pixel_size(run.style.size),
                                                        run.style.bold, run.style.color);
            if (!glyphs) continue;
            // Clamped so the result fits a byte: opacity 0.5 on alpha 255 gives 127.5, which the
            // added half turns into 128.
            const float alpha = std::clamp(opacity, 0.0f, 1.0f) * run.style.color.a;
            const SDL_FRect dst{origin.x + run.x, origin.y + run.y, static_cast<float>(glyphs->width),
                                static_cast<float>(glyphs->height)};
            out.copy_whole(glyphs->texture.get(), static_cast<Uint8>(alpha + 0.5f), dst);
        }
    }
}

}  // namespace engine
