#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/sdl/font_measurer.hpp"

namespace engine {

int texture_exact_size(float pixels) {
    return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
}

int texture_step_size(float pixels) {
    const int n = texture_exact_size(pixels);
    const int step = n <= 64 ? 4 : n <= 256 ? 16 : 32;
    return (n + step - 1) / step * step;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path sprites_root, FontLibrary* fonts)
    : renderer_(renderer), sprites_root_(std::move(sprites_root)), sprites_(renderer), batch_(renderer) {
    if (fonts && fonts->ok()) {
        texts_ = std::make_unique<TextRenderer>(renderer, *fonts);
        measurer_ = std::make_unique<FontMeasurer>(*fonts);
    }
    white_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_) {
        const Uint32 pixel = 0xffffffffu;
        SDL_UpdateTexture(white_.get(), nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
    batch_.set_solid(white_.get());
    SDL_RendererInfo info{};
    batch_.set_copy_rects(SDL_GetRendererInfo(renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

std::filesystem::path SceneRenderer::sprite_file(std::string_view name) const {
    return sprites_root_ / (std::string(name) + ".svg");
}

SDL_Texture* SceneRenderer::texture_for(std::string_view sprite, Vec2 screen_size, SpriteVariant variant) {
    // The white pixel is its own silhouette.
    if (sprite.empty()) return white_.get();
    const Vec2 pixels{std::abs(screen_size.x), std::abs(screen_size.y)};
    SDL_Texture* texture = sprites_.get_for_screen(
        sprite_file(sprite), {texture_exact_size(pixels.x), texture_exact_size(pixels.y)},
        {texture_step_size(pixels.x), texture_step_size(pixels.y)}, variant);
    if (!texture && reported_.insert(std::string(sprite)).second) log_error(sprites_.last_error());
    return texture;
}

void SceneRenderer::render(const Scene& scene) {
    sprites_.begin_frame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Camera2D* camera = Camera2D::find_main(scene);
    const auto bg = (camera ? camera->background() : Color::black()).to_rgba8();
    SDL_SetRenderDrawColor(renderer_, bg[0], bg[1], bg[2], 255);
    SDL_RenderClear(renderer_);
    collect_canvases(scene);
    draw_world(scene);
    draw_ui();
}

void SceneRenderer::push_clip(SDL_Rect rect) {
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &rect, &both)) both = SDL_Rect{0, 0, 0, 0};
        rect = both;
    }
    batch_.flush();
    clips_.push_back(rect);
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SceneRenderer::pop_clip() {
    batch_.flush();
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
