#include "platform/sdl/sprite_texture_cache.hpp"

namespace engine {
namespace {

TexturePtr upload(SDL_Renderer* renderer, const RgbaImage& image, std::string& error) {
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, image.pixels.data(), image.pitch()) != 0) {
        error = std::string("texture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void whiten(RgbaImage& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    }
}

}  // namespace

SDL_Texture* SpriteTextureCache::get(const std::filesystem::path& file, PixelSize size,
                                     SpriteVariant variant) {
    Key key{file.string(), size.width, size.height, variant};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry entry;
        SvgRaster raster = rasterize_svg(file, SvgRequest{1.0f, size.width, size.height});
        if (raster.ok()) {
            if (variant == SpriteVariant::silhouette) whiten(raster.image);
            entry.texture = upload(renderer_, raster.image, entry.error);
            if (!entry.texture) entry.error = "sprite " + key.file + ": " + entry.error;
        } else {
            entry.error = std::move(raster.error);
        }
        it = textures_.emplace(std::move(key), std::move(entry)).first;
    }
    if (!it->second.texture) last_error_ = it->second.error;
    return it->second.texture.get();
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

void SpriteTextureCache::clear() {
    textures_.clear();
    sizes_.clear();
}

}  // namespace engine
