/*
 * Rasterises SVG sprites into textures and keeps them by file, pixel size and variant, within a
 * memory budget. get() does the work, with get_for_screen() and get_scaled() choosing a size for
 * it. begin_frame() must run once per frame, since eviction and the choice of size both depend on
 * the frame number and on what the previous frame asked for.
 */
#include "platform/sdl/sprite_texture_cache.hpp"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {
namespace {

TexturePtr upload(SDL_Renderer* renderer, const RgbaImage& image, std::string& error) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, image.pixels.data(), image.pitch()) != 0) {
        error = std::string("texture: ") + SDL_GetError();
        return nullptr;
    }
    // Blending lets transparent pixels show what lies beneath them.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// Alpha stays as it was, so the sprite's outline and soft edges survive.
void whiten(RgbaImage& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    }
}

}  // namespace

// The cache owns the texture it returns; eviction spares it for the current frame, but clear()
// destroys it. Failures are stored too, so a broken file is not rasterised again each frame.
SDL_Texture* SpriteTextureCache::get(const std::filesystem::path& file, PixelSize size,
                                     SpriteVariant variant) {
    Key key{file.string(), size.width, size.height, variant};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry entry;
        SvgRaster raster = rasterize_svg(file, SvgRequest{1.0f, size.width, size.height, true});
        if (raster.ok()) {
            if (variant == SpriteVariant::silhouette) whiten(raster.image);
            entry.bytes = raster.image.pixels.size();
            // Room is made before the new entry joins the map, so it cannot be evicted itself.
            make_room(entry.bytes);
            entry.texture = upload(renderer_, raster.image, entry.error);
            ++made_;
            if (!entry.texture) entry.error = "sprite " + key.file + ": " + entry.error;
        } else {
            entry.error = std::move(raster.error);
        }
        if (!entry.texture) entry.bytes = 0;
        entry.made = frame_;
        bytes_ += entry.bytes;
        it = textures_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.used = frame_;
    if (!it->second.texture) last_error_ = it->second.error;
    return it->second.texture.get();
}

SDL_Texture* SpriteTextureCache::get_for_screen(const std::filesystem::path& file, PixelSize exact,
                                                PixelSize stepped, SpriteVariant variant) {
    Key key{file.string(), exact.width, exact.height, variant};
    // Exact size is used if cached, asked for last frame, or if no older texture can stand in. A
    // sprite first seen at 100 is drawn at 100; growing to 103 and 107 it uses the stepped size; a
    // second frame at 107 earns the exact one. This spares a raster for each step of an animation.
    const bool settled =
        textures_.count(key) != 0 || asked_before_.count(key) != 0 || !had_any(key.file, variant);
    asked_now_.insert(std::move(key));
    return get(file, settled ? exact : stepped, variant);
}

SDL_Texture* SpriteTextureCache::get_scaled(const std::filesystem::path& file, float scale) {
    const std::optional<SvgSize> natural = natural_size(file);
    if (!natural) return nullptr;
    return get(file, svg_pixel_size(*natural, SvgRequest{scale}));
}

std::optional<SvgSize> SpriteTextureCache::natural_size(const std::filesystem::path& file) {
    auto it = sizes_.find(file.string());
    if (it == sizes_.end()) it = sizes_.emplace(file.string(), svg_natural_size(file)).first;
    if (!it->second.ok()) {
        last_error_ = it->second.error;
        return std::nullopt;
    }
    return it->second.size;
}

void SpriteTextureCache::begin_frame() {
    ++frame_;
    // This frame's requests become the previous frame's, and the new set starts empty.
    asked_before_.swap(asked_now_);
    asked_now_.clear();
}

bool SpriteTextureCache::had_any(const std::string& file, SpriteVariant variant) const {
    // The lowest possible sizes start the scan at the file's first entry, which needs Key to sort
    // by file first. Entries made this frame do not count, so a new sprite shown at two sizes gets
    // both exact.
    for (auto it = textures_.lower_bound(Key{file, INT_MIN, INT_MIN, variant});
         it != textures_.end() && it->first.file == file; ++it) {
        if (it->first.variant == variant && it->second.made < frame_) return true;
    }
    return false;
}

void SpriteTextureCache::make_room(std::size_t incoming) {
    if (bytes_ + incoming <= budget_) return;
    std::vector<std::map<Key, Entry>::iterator> idle;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        // Textures used this frame may already be handed out, so they stay even if the budget is
        // then exceeded.
        if (it->second.bytes > 0 && it->second.used < frame_) idle.push_back(it);
    }
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
    // Longest unused go first: with a budget of 100, 90 held and 30 incoming, erasing stops once
    // at most 70 remain.
    for (const auto& it : idle) {
        if (bytes_ + incoming <= budget_) break;
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

void SpriteTextureCache::clear() {
    textures_.clear();
    sizes_.clear();
    asked_now_.clear();
    asked_before_.clear();
    bytes_ = 0;
}

}  // namespace engine
