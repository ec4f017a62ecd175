#pragma once
// On-screen movement stick. The joystick's own rect is its touch zone; the
// background and handle are rects below it (the handle centred in the
// background). pad_type picks the mode:
//   2 fixed: always shown at its home position; a touch must start on the background.
//   1 floating: hidden until a touch starts anywhere in the zone, then shown
//     centred there; it stays put while the finger drags and hides on release.
//   0 floating invisible: as 1, but drawn at opacity 0.
// A touch that starts over other UI (a button, a pop-up) is never taken.
// The output is the finger's offset from the centre over handle_range, clamped
// to the unit circle, with a small dead zone; the handle follows the finger up
// to the rim. Releasing zeroes the output in the same frame.

#include <optional>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref_visitor.hpp"

namespace engine {

class Input;
class RectTransform;
class UiInputSystem;

enum class JoystickMode { floating_invisible = 0, floating = 1, fixed = 2 };

class Joystick : public ComponentOf<Joystick> {
public:
    [[nodiscard]] JoystickMode mode() const { return mode_; }
    // The settings' pad_type; values outside 0..2 are clamped.
    void set_pad_type(int pad_type);
    [[nodiscard]] int pad_type() const { return static_cast<int>(mode_); }

    // Opacity while shown (mode 0 always draws at 0).
    [[nodiscard]] float opacity() const { return opacity_; }
    void set_opacity(float a);
    // Canvas units from the centre to the rim.
    [[nodiscard]] float handle_range() const { return handle_range_; }
    void set_handle_range(float r) { handle_range_ = r > 0.0f ? r : 1.0f; }
    // Fraction of the range that still reads as zero.
    [[nodiscard]] float dead_zone() const { return dead_zone_; }
    void set_dead_zone(float d) { dead_zone_ = clamp01(d); }

    void set_background(Handle<RectTransform> bg);
    void set_handle(Handle<RectTransform> handle) { handle_ = std::move(handle); }
    [[nodiscard]] const Handle<RectTransform>& background() const { return background_; }
    [[nodiscard]] const Handle<RectTransform>& handle() const { return handle_; }

    [[nodiscard]] Vec2 direction() const { return output_; }
    [[nodiscard]] float horizontal() const { return output_.x; }
    [[nodiscard]] float vertical() const { return output_.y; }
    [[nodiscard]] bool touched() const { return pointer_.has_value(); }
    // Canvas point the output is measured from, while touched.
    [[nodiscard]] Vec2 center() const { return center_; }
    // Shown on screen now (drawn, though maybe at opacity 0).
    [[nodiscard]] bool shown() const;

    void awake() override;
    void on_enable() override { refresh_visual(); }
    void on_disable() override;
    void visit_refs(RefVisitor& v) override;

    // Called by the UI input system each frame, after the widgets had their turn.
    void process(const Input& input, const UiInputSystem& ui);

private:
    [[nodiscard]] bool accepts(Vec2 screen, const UiInputSystem& ui) const;
    void press(int id, Vec2 screen);
    void drag(Vec2 screen);
    void release();
    void refresh_visual();
    [[nodiscard]] std::optional<Vec2> to_canvas(Vec2 screen) const;

    JoystickMode mode_ = JoystickMode::floating;
    float opacity_ = 1.0f;
    float handle_range_ = 120.0f;
    float dead_zone_ = 0.05f;
    Handle<RectTransform> background_;
    Handle<RectTransform> handle_;

    std::optional<int> pointer_;
    Vec2 center_;  // canvas units
    Vec2 output_;
    Vec2 home_;  // the background's anchored position when untouched
};

// Movement from the joystick while it is touched, else from the keyboard axes
// ("Horizontal"/"Vertical": WASD and arrows, then the gamepad stick), within the unit circle.
Vec2 movement_input(const Joystick* joystick, const Input& input);

}  // namespace engine
