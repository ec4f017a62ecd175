#pragma once
// The orthographic world camera. Its object's position is the view centre,
// orthographic_size is half the view height in world units and the width
// follows the screen's aspect. Viewport points run from (0, 0) at the bottom
// left to (1, 1) at the top right; screen points are pixels with the origin at
// the top left, as pointer input reports them.

#include <cstdint>
#include <optional>

#include "platform/core/component_of.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/render/camera_shake.hpp"
#include "platform/render/color.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Scene;

class Camera2D : public ComponentOf<Camera2D> {
public:
    [[nodiscard]] float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float size);

    // Pixels. Unless set here, the Input service's screen size (portrait 1080x1920 without one).
    [[nodiscard]] Vec2 screen_size() const;
    void set_screen_size(Vec2 pixels) { screen_size_ = pixels; }
    void use_input_screen_size() { screen_size_.reset(); }
    // Width over height.
    [[nodiscard]] float aspect() const;

    // Position plus the shake offset.
    [[nodiscard]] Vec2 view_center() const;
    [[nodiscard]] Vec2 view_size() const;
    [[nodiscard]] Rect view_rect() const;

    [[nodiscard]] Vec2 world_to_viewport(Vec2 world) const;
    [[nodiscard]] Vec2 viewport_to_world(Vec2 viewport) const;
    [[nodiscard]] Vec2 world_to_screen(Vec2 world) const;
    [[nodiscard]] Vec2 screen_to_world(Vec2 screen) const;
    // World units per screen pixel.
    [[nodiscard]] float world_per_pixel() const;

    [[nodiscard]] Color background() const { return background_; }
    void set_background(Color c) { background_ = c; }

    // Follows target's world position (plus offset) in late_update. smooth_time 0
    // snaps; otherwise the camera closes about 63 % of the gap every smooth_time
    // seconds of game time. The camera's own z stays.
    void follow(Handle<GameObject> target, float smooth_time = 0.0f);
    void stop_following() { target_.reset(); }
    [[nodiscard]] const Handle<GameObject>& follow_target() const { return target_; }
    [[nodiscard]] Vec2 follow_offset() const { return follow_offset_; }
    void set_follow_offset(Vec2 offset) { follow_offset_ = offset; }
    // Moves to the target at once, e.g. after the robot is placed.
    void snap_to_target();

    // Runs in real time, so a shake started just before a pause still settles.
    void shake(float intensity, float duration) { shake_.start(intensity, duration); }
    [[nodiscard]] Vec2 shake_offset() const { return shake_.offset(); }
    [[nodiscard]] CameraShake& shaker() { return shake_; }

    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void visit_refs(RefVisitor& visitor) override;

    // The first camera that is active and enabled, in tree order; nullptr when none.
    // The scene keeps the cameras that are on; with several, the answer is remembered
    // until a camera is enabled or disabled (moving an enabled camera ahead of the main
    // one in the tree is not noticed).
    static Camera2D* find_main(const Scene& scene);

private:
    // Moves that fraction of the way to the follow target.
    void close_gap(float fraction);

    float orthographic_size_ = 5.0f;
    std::optional<Vec2> screen_size_;
    Color background_ = Color::black();
    Handle<GameObject> target_;
    Vec2 follow_offset_;
    float smooth_time_ = 0.0f;
    CameraShake shake_;
};

}  // namespace engine
