/*
 * Records a frame as a list of commands before drawing it, so that on the software renderer it can
 * be compared with the last one and skipped or partly reused. record fills list_ from the scene, a
 * replay draws it, and finish_frame swaps it into drawn_ for the next comparison. draw_over_layer
 * keeps the unchanged start of the list in a texture and replays the rest on top.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/sdl/font_measurer.hpp"

namespace engine {

int texture_exact_size(float pixels) {
    // The 0.01 absorbs float noise: 64.005 stays 64 where a plain ceil would give 65, while 64.5
    // still becomes 65. Size 0 becomes 1.
    return std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
}

int texture_step_size(float pixels) {
    const int n = texture_exact_size(pixels);
    // Steps grow with the size: 50 becomes 52, 100 becomes 112 and 300 becomes 320.
    const int step = n <= 64 ? 4 : n <= 256 ? 16 : 32;
    return (n + step - 1) / step * step;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path sprites_root, FontLibrary* fonts)
    : renderer_(renderer), sprites_root_(std::move(sprites_root)), sprites_(renderer), batch_(list_) {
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
    // If the renderer cannot be queried it counts as not software, and each frame is drawn in
    // full.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    batch_.set_copy_rects(software_);
}

std::filesystem::path SceneRenderer::sprite_file(std::string_view name) const {
    return sprites_root_ / (std::string(name) + ".svg");
}

SDL_Texture* SceneRenderer::texture_for(std::string_view sprite, Vec2 screen_size, SpriteVariant variant) {
    // The white pixel is its own silhouette.
    if (sprite.empty()) return white_.get();
    // A mirrored sprite can have a negative size; the texture needs just the extent.
    const Vec2 pixels{std::abs(screen_size.x), std::abs(screen_size.y)};
    SDL_Texture* texture = sprites_.get_for_screen(
        sprite_file(sprite), {texture_exact_size(pixels.x), texture_exact_size(pixels.y)},
        {texture_step_size(pixels.x), texture_step_size(pixels.y)}, variant);
    if (!texture && reported_.insert(std::string(sprite)).second) log_error(sprites_.last_error());
    return texture;
}

void SceneRenderer::render(const Scene& scene) {
    record(scene);
    list_.replay(renderer_);
    // The layer matches an older frame than the one drawn_ is about to hold, so the next common
    // prefix would say nothing about it.
    layer_commands_ = 0;
    finish_frame();
}

bool SceneRenderer::render_if_changed(const Scene& scene) {
    record(scene);
    // The software target keeps the last frame; other renderers' buffers do not survive a present.
    if (!software_) {
        list_.replay(renderer_);
        finish_frame();
        return true;
    }
    // A texture made since may sit where an evicted one was: nothing recorded can be trusted.
    const bool textures_same = sprites_.made_count() == drawn_sprites_made_ &&
                               (!texts_ || texts_->made_count() == drawn_texts_made_);
    const bool same = !redraw_ && textures_same && list_.same_as(drawn_);
    // A prefix of 0 makes draw_over_layer drop the layer and replay the whole list.
    if (!same) draw_over_layer(textures_same ? list_.common_prefix(drawn_) : 0);
    finish_frame();
    return !same;
}

// The layer stays usable while its size fits and the unchanged prefix covers what it holds. With
// 50 commands and 40 unchanged, a layer of 40 is made and 10 are replayed; if 45 match next time
// the layer stays, if 30 match it is remade from those 30.
void SceneRenderer::draw_over_layer(std::size_t unchanged) {
    // Worth a layer: more than the clear and a clip stayed (a panel over a still screen).
    constexpr std::size_t k_fewest = 4;
    const std::size_t n = list_.size();
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    if (layer_ && (size != layer_size_ || unchanged < layer_commands_)) layer_commands_ = 0;
    if (layer_commands_ == 0 && unchanged >= k_fewest && unchanged < n) {
        if (!layer_ || size != layer_size_) {
            layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           size.width, size.height));
            layer_size_ = size;
            // The copy must overwrite the last frame's pixels, not blend with them.
            if (layer_) SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
        }
        // If the layer cannot be made or targeted, layer_commands_ stays 0 and the full replay
        // below draws the frame.
        if (layer_ && SDL_SetRenderTarget(renderer_, layer_.get()) == 0) {
            list_.replay(renderer_, 0, unchanged);
            SDL_SetRenderTarget(renderer_, nullptr);
            layer_commands_ = unchanged;
        }
    }
    if (layer_commands_ == 0) {
        list_.replay(renderer_);
        return;
    }
    // A clip left on the renderer would cut off part of the layer.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_.get(), nullptr, nullptr);
    list_.replay(renderer_, layer_commands_, n);
}

void SceneRenderer::record(const Scene& scene) {
    sprites_.begin_frame();
    list_.reset();
    // The clip is lifted before the clear is recorded, so the background fills the screen. Its
    // alpha is ignored, and without a main camera it is black.
    list_.clip(nullptr);
    const Camera2D* camera = Camera2D::find_main(scene);
    const auto bg = (camera ? camera->background() : Color::black()).to_rgba8();
    list_.clear_screen(SDL_Color{bg[0], bg[1], bg[2], 255});
    collect_canvases(scene);
    draw_world(scene);
    draw_ui();
}

void SceneRenderer::finish_frame() {
    // Swapping the contents leaves list_ the same object that batch_ was built on. This runs for a
    // skipped frame too, whose list equals the old one.
    std::swap(list_, drawn_);
    drawn_sprites_made_ = sprites_.made_count();
    drawn_texts_made_ = texts_ ? texts_->made_count() : 0;
    redraw_ = false;
}

// Clips nest: a new one can only narrow the current one, and two that do not meet give an empty
// rectangle. Each push needs its own pop, which expects a non-empty stack.
void SceneRenderer::push_clip(SDL_Rect rect) {
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &rect, &both)) both = SDL_Rect{0, 0, 0, 0};
        rect = both;
    }
    // Geometry gathered so far belongs under the old clip, so it must reach the list before the
    // new one does; pop_clip flushes first for the same reason.
    batch_.flush();
    clips_.push_back(rect);
    list_.clip(&clips_.back());
}

void SceneRenderer::pop_clip() {
    batch_.flush();
    clips_.pop_back();
    list_.clip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace engine
