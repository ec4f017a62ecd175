#pragma once
// SVG sprites as SDL textures, rasterised on first use at the pixel size asked
// for and kept until cleared. A broken file is remembered as broken, so it is
// read once and not again every frame.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    // The renderer is borrowed and must outlive the cache.
    explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Null when the sprite cannot be drawn; last_error() then says why.
    SDL_Texture* get(const std::filesystem::path& file, PixelSize size,
                     SpriteVariant variant = SpriteVariant::plain);
    // At the document's own size times scale (the window's scale for sprites).
    SDL_Texture* get_scaled(const std::filesystem::path& file, float scale);

    std::optional<SvgSize> natural_size(const std::filesystem::path& file);

    [[nodiscard]] const std::string& last_error() const { return last_error_; }
    [[nodiscard]] std::size_t texture_count() const { return textures_.size(); }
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
    };

    SDL_Renderer* renderer_;
    std::map<Key, Entry> textures_;
    std::map<std::string, SvgSizeResult> sizes_;
    std::string last_error_;
};

}  // namespace engine
