/*
 * Maps between canvas units, screen pixels and the world for both canvas modes. A screen canvas
 * derives one scale from the screen and reference sizes; a world canvas goes through its object's
 * transform and then the camera. Both end in a CanvasScreenMap, which the point conversions use.
 * Waking enters the canvas in its scene's CanvasList, and destruction takes it out.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/ui/canvas_list.hpp"

namespace engine {

float canvas_scale(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    float log_w = std::log2(screen.x / reference.x);
    float log_h = std::log2(screen.y / reference.y);
    // Blending logarithms makes opposite ratios cancel: at match 0.5, twice the reference width
    // and half its height give exp2(0) = 1, where a plain average would give 1.25.
    return std::exp2(log_w + (log_h - log_w) * clamp01(match));
}

Vec2 CanvasScreenMap::to_canvas(Vec2 s) const {
    // A zero scale means nothing shows, so every screen point maps to the canvas origin instead of
    // dividing by zero.
    if (scale.x == 0.0f || scale.y == 0.0f) return {};
    return {(s.x - origin.x) / scale.x, (origin.y - s.y) / scale.y};
}

void Canvas::awake() {
    CanvasList::of(scene()).add(*this);
}

void Canvas::on_destroy() {
    if (auto* list = scene().service<CanvasList>()) list->remove(*this);
}

void Canvas::set_world_space(Vec2 size, float pixels_per_unit, Vec2 pivot) {
    mode_ = CanvasMode::world;
    world_size_ = size;
    world_pivot_ = pivot;
    set_pixels_per_unit(pixels_per_unit);
}

Vec2 Canvas::screen_size() const {
    if (attached())
        if (const Input* in = scene().service<Input>()) return in->screen_size();
    return reference_;
}

float Canvas::screen_scale() const {
    const Vec2 screen = screen_size();
    if (!expand_ || screen.x <= 0.0f || screen.y <= 0.0f || reference_.x <= 0.0f || reference_.y <= 0.0f)
        return canvas_scale(screen, reference_, match_);
    // A 2160x1920 screen with a 1080x1920 reference gives min(2, 1) = 1, so the canvas becomes
    // 2160 units wide and stays 1920 high.
    return std::min(screen.x / reference_.x, screen.y / reference_.y);
}

float Canvas::scale_factor() const {
    if (world_space()) return screen_map().scale.y;
    return screen_scale();
}

Rect Canvas::rect() const {
    if (world_space()) return {Vec2::zero(), world_size_};
    return {Vec2::zero(), screen_size() / scale_factor()};
}

Vec2 Canvas::world_per_unit() const {
    Vec2 s{1.0f / pixels_per_unit_, 1.0f / pixels_per_unit_};
    if (!attached()) return s;
    // Magnitudes only: a turned or mirrored parent must not mirror the texts.
    const Vec3 lossy = transform().lossy_scale();
    return {s.x * std::abs(lossy.x), s.y * std::abs(lossy.y)};
}

Vec2 Canvas::canvas_to_world(Vec2 point) const {
    const Vec2 origin = attached() ? transform().position().xy() : Vec2::zero();
    const Vec2 k = world_per_unit();
    // Measured from the pivot: with size 100, pivot 0.5 and 100 units per world unit, canvas x 0
    // lies 50 units, or 0.5 world units at scale 1, left of the object.
    const Vec2 local = point - Vec2{world_size_.x * world_pivot_.x, world_size_.y * world_pivot_.y};
    return origin + Vec2{local.x * k.x, local.y * k.y};
}

Rect Canvas::world_rect() const {
    return {canvas_to_world(Vec2::zero()), canvas_to_world(world_size_)};
}

const Camera2D* Canvas::camera() const {
    return attached() ? Camera2D::find_main(scene()) : nullptr;
}

CanvasScreenMap Canvas::screen_map() const {
    if (!world_space()) {
        const float s = screen_scale();
        return {{0.0f, screen_size().y}, {s, s}};
    }
    const Camera2D* cam = camera();
    return cam ? screen_map(*cam) : CanvasScreenMap{{}, Vec2::zero()};
}

CanvasScreenMap Canvas::screen_map(const Camera2D& camera) const {
    if (!world_space()) return screen_map();
    const float world_per_pixel = camera.world_per_pixel();
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(world_per_pixel > 0.0f)) return {{}, Vec2::zero()};
    const Vec2 origin = camera.world_to_screen(canvas_to_world(Vec2::zero()));
    return {origin, world_per_unit() / world_per_pixel};
}

}  // namespace engine
