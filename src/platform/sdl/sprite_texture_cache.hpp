#pragma once
// SVG sprites as SDL textures, rasterised on first use at the pixel size asked
// for and kept while they are used, within a byte budget: when a new texture
// would pass it, those used least recently (never one of this frame) go first.
// A broken file is remembered as broken, so it is read once and not again every
// frame.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/svg_rasterizer.hpp"

namespace engine {

// A silhouette keeps the sprite's alpha with every colour white: what additive
// flash and glow passes draw, as a texture cannot be whitened per draw.
enum class SpriteVariant : std::uint8_t { plain, silhouette };

class SpriteTextureCache {
public:
    // A 1080x1920 window's full-screen layer is 8 MiB.
    static constexpr std::size_t k_default_budget = std::size_t{128} << 20;

    // The renderer is borrowed and must outlive the cache.
    explicit SpriteTextureCache(SDL_Renderer* renderer, std::size_t budget_bytes = k_default_budget)
        : renderer_(renderer), budget_(budget_bytes) {}

    // Stretched over exactly that size. Null when the sprite cannot be drawn;
    // last_error() then says why.
    SDL_Texture* get(const std::filesystem::path& file, PixelSize size,
                     SpriteVariant variant = SpriteVariant::plain);
    // For a sprite covering `exact` pixels on screen: a texture of exactly that size once
    // the size has held for a frame (or in the sprite's first frame), so a still sprite
    // is copied pixel for pixel; while the size keeps changing (a tween), the texture of
    // `stepped`, which many nearby sizes share.
    SDL_Texture* get_for_screen(const std::filesystem::path& file, PixelSize exact, PixelSize stepped,
                                SpriteVariant variant = SpriteVariant::plain);
    // At the document's own size times scale (the window's scale for sprites).
    SDL_Texture* get_scaled(const std::filesystem::path& file, float scale);

    std::optional<SvgSize> natural_size(const std::filesystem::path& file);

    // Marks the start of a drawn frame: what the last one asked for counts as held.
    void begin_frame();

    [[nodiscard]] const std::string& last_error() const { return last_error_; }
    [[nodiscard]] std::size_t texture_count() const { return textures_.size(); }
    [[nodiscard]] std::size_t texture_bytes() const { return bytes_; }
    // Textures made so far: a texture made since a frame was drawn may sit where an
    // evicted one was.
    [[nodiscard]] std::uint64_t made_count() const { return made_; }
    // Drops every texture, e.g. when the window scale changes.
    void clear();

private:
    struct Key {
        std::string file;
        int width;
        int height;
        SpriteVariant variant;
        friend bool operator<(const Key& a, const Key& b) {
            return std::tie(a.file, a.width, a.height, a.variant) <
                   std::tie(b.file, b.width, b.height, b.variant);
        }
    };
    struct Entry {
        TexturePtr texture;
        std::string error;
        std::size_t bytes = 0;
        std::uint64_t used = 0;  // frame of the last use
        std::uint64_t made = 0;
    };

    // Whether an earlier frame made a texture of the sprite: the sizes of its first frame
    // are all taken as they are, so a screen looks the same however it was reached.
    [[nodiscard]] bool had_any(const std::string& file, SpriteVariant variant) const;
    // Frees textures unused this frame, oldest first, until `incoming` more bytes fit.
    void make_room(std::size_t incoming);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
    std::map<Key, Entry> textures_;
    std::set<Key> asked_now_, asked_before_;  // exact sizes asked for, this and the last frame
    std::map<std::string, SvgSizeResult> sizes_;
    std::string last_error_;
};

}  // namespace engine
