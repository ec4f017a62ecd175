// The world half of SceneRenderer: the main camera's render queue, with the
// world canvases between the sprites and the combat texts.
#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/texture_repeat.hpp"

namespace engine {

void SceneRenderer::draw_world(const Scene& scene) {
    const Camera2D* camera = Camera2D::find_main(scene);
    if (!camera) return;
    queue_.build(scene, *camera);
    // World canvases (bars, bubbles) go over every sprite and under the combat
    // texts, which come last in the queue, so damage numbers stay readable.
    bool canvases_drawn = false;
    for (const DrawItem& item : queue_.items()) {
        if (item.kind == DrawKind::text) {
            if (!canvases_drawn) draw_world_canvases(*camera);
            canvases_drawn = true;
            draw_world_text(item, *camera);
        } else {
            draw_item(item, *camera);
        }
    }
    if (!canvases_drawn) draw_world_canvases(*camera);
    batch_.flush();
}

void SceneRenderer::draw_item(const DrawItem& item, const Camera2D& camera) {
    std::array<BatchVertex, 4> quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = {camera.world_to_screen(item.corners[i]), item.uvs[i], item.colors[i]};
    }
    const Vec2 size{(quad[1].position - quad[0].position).length(),
                    (quad[3].position - quad[0].position).length()};
    const MaterialLook look = material_look(item.material);
    if (item.kind == DrawKind::line && !item.texture.empty()) {
        // One texture copy per piece, made at the size of one repeat.
        pieces_.clear();
        split_repeats(quad, pieces_);
        const Vec2 piece_size{size.x / repeat_span(quad), size.y};
        for (std::array<BatchVertex, 4>& piece : pieces_) draw_fan(item.texture, piece_size, piece, look);
    } else {
        draw_fan(item.texture, size, quad, look);
    }
    if (look.steps > 1) {
        draw_steps({quad[0].position, quad[1].position, quad[2].position, quad[3].position}, look,
                   item.colors[0].a);
    }
}

void SceneRenderer::draw_world_text(const DrawItem& item, const Camera2D& camera) {
    if (!texts_ || item.text.empty()) return;
    batch_.flush();
    const float pixels = item.text_height / camera.world_per_pixel();
    const auto rgba = item.colors[0].to_rgba8();
    const TextStyle style{TextColor{rgba[0], rgba[1], rgba[2], rgba[3]}, pixels, item.bold};
    TextLayoutOptions options;
    options.wrap = false;
    options.horizontal = HorizontalAlign::center;
    const TextLayout layout = layout_rich_text(parse_rich_text(item.text, style), style, options, *measurer_);
    const Vec2 centre = camera.world_to_screen(item.center());
    texts_->draw(layout, SDL_FPoint{centre.x, centre.y - layout.height * 0.5f}, 1.0f, list_);
}

}  // namespace engine
