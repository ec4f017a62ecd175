#include "platform/render/camera2d.hpp"

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"

namespace engine {

namespace {

constexpr Vec2 k_portrait_screen{1080.0f, 1920.0f};
constexpr float k_min_size = 0.01f;

}  // namespace

void Camera2D::set_orthographic_size(float size) {
    orthographic_size_ = std::max(size, k_min_size);
}

Vec2 Camera2D::screen_size() const {
    if (screen_size_) return *screen_size_;
    if (attached())
        if (const Input* input = scene().service<Input>()) return input->screen_size();
    return k_portrait_screen;
}

float Camera2D::aspect() const {
    Vec2 s = screen_size();
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

Vec2 Camera2D::view_center() const {
    Vec2 p = attached() ? transform().position().xy() : Vec2::zero();
    return p + shake_.offset();
}

Vec2 Camera2D::view_size() const {
    float h = orthographic_size_ * 2.0f;
    return {h * aspect(), h};
}

Rect Camera2D::view_rect() const {
    return Rect::from_center(view_center(), view_size());
}

Vec2 Camera2D::world_to_viewport(Vec2 world) const {
    Vec2 size = view_size();
    Vec2 d = world - view_center();
    return {d.x / size.x + 0.5f, d.y / size.y + 0.5f};
}

Vec2 Camera2D::viewport_to_world(Vec2 viewport) const {
    Vec2 size = view_size();
    return view_center() + Vec2{(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

Vec2 Camera2D::world_to_screen(Vec2 world) const {
    Vec2 v = world_to_viewport(world);
    Vec2 s = screen_size();
    return {v.x * s.x, (1.0f - v.y) * s.y};
}

Vec2 Camera2D::screen_to_world(Vec2 screen) const {
    Vec2 s = screen_size();
    if (s.x <= 0.0f || s.y <= 0.0f) return view_center();
    return viewport_to_world({screen.x / s.x, 1.0f - screen.y / s.y});
}

float Camera2D::world_per_pixel() const {
    Vec2 s = screen_size();
    return s.y > 0.0f ? view_size().y / s.y : 0.0f;
}

void Camera2D::follow(Handle<GameObject> target, float smooth_time) {
    target_ = std::move(target);
    smooth_time_ = std::max(smooth_time, 0.0f);
}

void Camera2D::snap_to_target() {
    close_gap(1.0f);
}

void Camera2D::close_gap(float fraction) {
    GameObject* t = target_.get();
    if (!t) return;
    Vec3 p = transform().position();
    Vec2 goal = t->transform().position().xy() + follow_offset_;
    Vec2 next = fraction >= 1.0f ? goal : p.xy() + (goal - p.xy()) * fraction;
    transform().set_position({next, p.z});
}

void Camera2D::late_update() {
    close_gap(smooth_time_ > 0.0f ? 1.0f - std::exp(-time().delta_time() / smooth_time_) : 1.0f);
    shake_.advance(time().unscaled_delta_time());
}

void Camera2D::visit_refs(RefVisitor& visitor) {
    visitor("follow_target", target_);
}

namespace {

// Bumped whenever any camera is enabled or disabled: the remembered main camera
// may no longer be the first active one.
std::atomic<std::uint64_t> camera_generation{1};

struct MainCameraCache {
    const Scene* scene = nullptr;
    std::uint64_t generation = 0;
    bool found = false;
    Handle<Camera2D> camera;
};

// The cameras of a scene that are on, kept as they go on and off (a scene service), so the
// first ask after the crowd has filled the tree finds them without walking it.
struct CamerasOn {
    std::vector<Handle<Camera2D>> cameras;
};

Camera2D* search_main(const Scene& scene) {
    for (std::size_t i = 0; i < scene.root_count(); ++i)
        for (Camera2D* c : scene.root(i).get_components_in_children<Camera2D>())
            if (c->is_active_and_enabled()) return c;
    return nullptr;
}

}  // namespace

void Camera2D::on_enable() {
    ++camera_generation;
    CamerasOn* on = scene().service<CamerasOn>();
    if (!on) {
        auto made = std::make_shared<CamerasOn>();
        on = made.get();
        scene().set_service(std::move(made));
    }
    on->cameras.push_back(handle_as<Camera2D>());
}

void Camera2D::on_disable() {
    ++camera_generation;
    if (CamerasOn* on = scene().service<CamerasOn>())
        std::erase_if(on->cameras, [this](const Handle<Camera2D>& h) { return !h || h.get() == this; });
}

Camera2D* Camera2D::find_main(const Scene& scene) {
    const CamerasOn* on = scene.service<CamerasOn>();
    if (!on) return nullptr;  // no camera was ever on here
    Camera2D* only = nullptr;
    std::size_t count = 0;
    for (const Handle<Camera2D>& h : on->cameras)
        if (Camera2D* c = h.get(); c && c->is_active_and_enabled()) {
            only = c;
            ++count;
        }
    // One camera on (the game's case) is the main one, wherever it sits in the tree.
    if (count <= 1) return only;
    // Several: the first in tree order, remembered, as the search walks the whole tree.
    thread_local MainCameraCache cache;
    const std::uint64_t generation = camera_generation.load(std::memory_order_relaxed);
    if (cache.scene == &scene && cache.generation == generation) {
        if (!cache.found) return nullptr;
        if (Camera2D* c = cache.camera.get(); c && c->is_active_and_enabled() && &c->scene() == &scene)
            return c;
    }
    Camera2D* found = search_main(scene);
    cache = {&scene, generation, found != nullptr, found ? found->handle_as<Camera2D>() : Handle<Camera2D>()};
    return found;
}

}  // namespace engine
