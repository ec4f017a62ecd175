// The UI half of SceneRenderer: canvases by sort order, widgets in tree order.
// World canvases use the same widget drawing, mapped through the camera.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/sdl/image_geometry.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_list.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"

namespace engine {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

SDL_Rect screen_rect(const CanvasScreenMap& map, const Rect& r) {
    const Vec2 top_left = map.to_screen({r.min.x, r.max.y});
    const Vec2 bottom_right = map.to_screen({r.max.x, r.min.y});
    const int x0 = static_cast<int>(std::floor(top_left.x));
    const int y0 = static_cast<int>(std::floor(top_left.y));
    return {x0, y0, static_cast<int>(std::ceil(bottom_right.x)) - x0,
            static_cast<int>(std::ceil(bottom_right.y)) - y0};
}

}  // namespace

// Canvases that are not inside another canvas, lowest sort order first; equal
// orders keep tree order, matching pointer dispatch. One list serves both passes.
void SceneRenderer::collect_canvases(const Scene& scene) {
    std::vector<const Canvas*>& out = canvases_;
    out.clear();
    if (const CanvasList* list = CanvasList::find(scene)) list->top_level(out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order() < b->sort_order(); });
}

void SceneRenderer::draw_ui() {
    for (const Canvas* canvas : canvases_)
        if (!canvas->world_space()) draw_widgets(canvas->game_object(), canvas->screen_map());
    batch_.flush();
}

void SceneRenderer::draw_world_canvases(const Camera2D& camera) {
    const Rect view = camera.view_rect();
    for (const Canvas* canvas : canvases_) {
        if (!canvas->world_space()) continue;
        // Culled by the canvas rect: widgets are expected to stay inside it.
        if (!view.overlaps(canvas->world_rect())) continue;
        draw_widgets(canvas->game_object(), canvas->screen_map(camera));
    }
}

Vec2 SceneRenderer::ui_to_screen(const CanvasScreenMap& map, Vec2 p) const {
    for (auto it = ui_turns_.rbegin(); it != ui_turns_.rend(); ++it) {
        const Vec2 d = p - it->pivot;
        p = it->pivot + Vec2{d.x * it->cos - d.y * it->sin, d.x * it->sin + d.y * it->cos};
    }
    return map.to_screen(p);
}

void SceneRenderer::draw_widgets(const GameObject& object, const CanvasScreenMap& map) {
    if (!object.active_in_hierarchy()) return;
    const float turn_deg = object.transform().local_euler_angles().z;
    const auto* rect_transform = object.get_component<RectTransform>();
    const bool turned = turn_deg != 0.0f && rect_transform;
    if (turned) {
        const Rect r = rect_transform->rect();
        const float rad = turn_deg * 3.14159265f / 180.0f;
        ui_turns_.push_back({r.min + times(r.size(), rect_transform->pivot()), std::cos(rad), std::sin(rad)});
    }
    for (std::size_t i = 0; i < object.component_count(); ++i) {
        const Component& c = object.component(i);
        if (!c.is_active_and_enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&c))
            draw_image(*image, map);
        else if (const auto* text = dynamic_cast<const Text*>(&c))
            draw_text(*text, map);
    }
    const auto* scroll = object.get_component<ScrollView>();
    const auto* viewport = object.get_component<RectTransform>();
    const bool clip = scroll && scroll->is_active_and_enabled() && viewport;
    if (clip) push_clip(screen_rect(map, viewport->rect()));
    for (std::size_t i = 0; i < object.child_count(); ++i) draw_widgets(object.child(i), map);
    if (clip) pop_clip();
    if (turned) ui_turns_.pop_back();
}

void SceneRenderer::draw_image(const Image& image, const CanvasScreenMap& map) {
    const Color color = image.draw_color();
    if (color.a <= 0.0f) return;
    const MaterialLook look = material_look(image.material().effective());
    const Rect draw = image.draw_rect();
    const auto draw_bar_steps = [&] {
        if (look.steps < 2 || draw.size().x <= 0.0f) return;
        std::array<Vec2, 4> bar;
        for (std::size_t i = 0; i < 4; ++i) bar[i] = ui_to_screen(map, draw.corners()[i]);
        // Separators only over the filled part, so an emptying bar does not leave them behind.
        const Rect shown = image.fill_method() == FillMethod::horizontal ? image.filled_rect() : draw;
        draw_steps(bar, look, color.a, (shown.min.x - draw.min.x) / draw.size().x,
                   (shown.max.x - draw.min.x) / draw.size().x);
    };
    // A radial gauge or a sprite of unknown size draws unsliced.
    const bool sliced = image.image_type() == ImageType::sliced &&
                        image.fill_method() != FillMethod::radial && !image.sprite().empty();
    if (const auto native = sliced ? sprites_.natural_size(sprite_file(image.sprite())) : std::nullopt) {
        const Vec2 size{native->width, native->height};
        // Rasterised at the size the border covers on screen, so corners stay
        // sharp and unstretched however far the rect is pulled.
        const Vec2 texture_size = times(size, map.scale) / image.pixels_per_unit_multiplier();
        for (const ImageQuad& q : sliced_quads(image, size)) {
            std::array<BatchVertex, 4> corners;
            for (std::size_t i = 0; i < 4; ++i) corners[i] = {ui_to_screen(map, q[i].point), q[i].uv, color};
            draw_fan(image.sprite(), texture_size, corners, look);
        }
        draw_bar_steps();
        return;
    }
    Rect shown = image.filled_rect();
    if (const auto* rt = image.game_object().get_component<RectTransform>(); rt && image.cover()) {
        // A covering image is cut at its own rect: no geometry past it (nor off screen).
        const Rect own = rt->rect();
        shown = {{std::max(shown.min.x, own.min.x), std::max(shown.min.y, own.min.y)},
                 {std::min(shown.max.x, own.max.x), std::min(shown.max.y, own.max.y)}};
    }
    const std::vector<ImageVertex> fan =
        image.fill_method() == FillMethod::radial
            ? radial_fan(draw, {image.fill_amount(), image.fill_origin(), image.fill_clockwise()})
            : rect_fan(draw, shown);
    if (fan.empty()) return;
    std::vector<BatchVertex> vertices;
    vertices.reserve(fan.size());
    for (const ImageVertex& v : fan) vertices.push_back({ui_to_screen(map, v.point), v.uv, color});
    // The texture is made for the whole image, so a moving fill reuses it.
    draw_fan(image.sprite(), times(draw.size(), map.scale), vertices, look);
    draw_bar_steps();
}

void SceneRenderer::draw_text(const Text& text, const CanvasScreenMap& map) {
    const auto* rt = text.game_object().get_component<RectTransform>();
    const Color color = text.draw_color();
    if (!texts_ || !rt || color.a <= 0.0f || text.text().empty()) return;
    batch_.flush();
    // Laid out in the widget's own units; scaled here so glyphs render at screen size.
    const Vec2 scale = times(rt->lossy_scale(), map.scale);
    TextLayout layout = text.layout();
    for (TextLine& line : layout.lines) {
        for (PlacedRun& run : line.runs) {
            run.x *= scale.x;
            run.y *= scale.y;
            run.style.size *= scale.y;
        }
    }
    const Rect r = rt->rect();
    const Vec2 origin = map.to_screen({r.min.x, r.max.y});
    // The colour's own alpha is in the runs; tint and groups come on top.
    const float opacity = text.tint().a * group_state(text.game_object()).alpha;
    texts_->draw(layout, SDL_FPoint{origin.x, origin.y}, opacity, list_);
}

}  // namespace engine
