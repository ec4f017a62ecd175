// Material looks shared by the world and UI passes of SceneRenderer.
#include "platform/sdl/scene_renderer.hpp"

namespace engine {
namespace {

// Dark enough to read on any bar colour, light enough to keep the fill's hue.
constexpr Color k_separator{0.0f, 0.0f, 0.0f, 0.6f};
constexpr float k_separator_pixels = 1.0f;

}  // namespace

void SceneRenderer::draw_fan(std::string_view sprite, Vec2 texture_size, std::span<BatchVertex> fan,
                             const MaterialLook& look) {
    SDL_Texture* texture = texture_for(sprite, texture_size);
    if (!texture) return;
    if (look.alpha < 1.0f) {
        for (BatchVertex& v : fan) v.color.a *= look.alpha;
    }
    batch_.add_fan(texture, fan);
    if (look.flash <= 0.0f) return;
    SDL_Texture* silhouette = texture_for(sprite, texture_size, SpriteVariant::silhouette);
    if (!silhouette) return;
    // Additive: each pixel gains flash x its own coverage, so fully flashed is white.
    flash_.assign(fan.begin(), fan.end());
    for (BatchVertex& v : flash_) v.color = Color(look.flash, look.flash, look.flash, v.color.a);
    batch_.add_fan(silhouette, flash_, SDL_BLENDMODE_ADD);
}

void SceneRenderer::draw_steps(const std::array<Vec2, 4>& bar, const MaterialLook& look, float opacity,
                               float from, float to) {
    const Color color = k_separator.with_alpha(k_separator.a * opacity * look.alpha);
    if (color.a <= 0.0f) return;
    for (const std::array<Vec2, 4>& q : step_separators(bar, look.steps, k_separator_pixels, from, to)) {
        std::array<BatchVertex, 4> quad;
        for (std::size_t i = 0; i < 4; ++i) quad[i] = {q[i], Vec2{0.5f, 0.5f}, color};
        batch_.add_quad(white_.get(), quad);
    }
}

}  // namespace engine
