/*
 * Follows one touch by its id and turns its offset from a stored centre into a vector no longer
 * than 1. On each call, process drags the captured touch on, or releases it and looks for a new
 * one that accepts lets through and press captures. pointer_ is the state the rest hangs on:
 * shown() and the visuals read it, so press and release change it before they call refresh_visual.
 * awake registers the stick with the scene's input system.
 */
#include "platform/ui/joystick.hpp"

#include <algorithm>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace engine {

namespace {
Vec2 within_unit_circle(Vec2 v) {
    float len = v.length();
    return len > 1.0f ? v / len : v;
}
}  // namespace

void Joystick::set_pad_type(int pad_type) {
    mode_ = static_cast<JoystickMode>(std::clamp(pad_type, 0, 2));
    if (attached() && awoken()) refresh_visual();
}

void Joystick::set_opacity(float a) {
    opacity_ = clamp01(a);
    if (attached() && awoken()) refresh_visual();
}

void Joystick::set_background(Handle<RectTransform> bg) {
    background_ = std::move(bg);
    // The background's position at this moment becomes the home that release restores, so place it
    // before handing it over.
    if (RectTransform* b = background_.get()) home_ = b->anchored_position();
    if (attached() && awoken()) refresh_visual();
}

void Joystick::visit_refs(RefVisitor& v) {
    v("background", background_);
    v("handle", handle_);
}

bool Joystick::shown() const {
    return mode_ == JoystickMode::fixed || touched();
}

void Joystick::awake() {
    if (RectTransform* b = background_.get()) home_ = b->anchored_position();
    ui_input_system(scene()).add_joystick(handle_as<Joystick>());
}

void Joystick::on_disable() {
    // Leaves the shown state alone: (de)activating objects inside a deactivation is not safe.
    pointer_.reset();
    output_ = Vec2::zero();
}

std::optional<Vec2> Joystick::to_canvas(Vec2 screen) const {
    auto* rt = game_object().get_component<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    if (!c) return std::nullopt;
    return c->screen_to_canvas(screen);
}

bool Joystick::accepts(Vec2 screen, const UiInputSystem& ui) const {
    // Our own graphics may sit under the finger; anything else on top keeps the touch.
    GameObject* over = ui.hit(screen);
    if (over && over != &game_object() && !over->is_child_of(game_object())) return false;
    auto p = to_canvas(screen);
    if (!p) return false;
    if (mode_ == JoystickMode::fixed) {
        RectTransform* b = background_.get();
        return b && b->rect().contains(*p);
    }
    auto* zone = game_object().get_component<RectTransform>();
    return zone && zone->rect().contains(*p);
}

void Joystick::process(const Input& input, const UiInputSystem& ui) {
    const auto& touches = input.touches();
    // While the captured touch is held no other finger is looked at. Once it has lifted or
    // vanished, release runs and the loop below may capture a new press in the same call.
    if (pointer_) {
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Pointer& p) { return p.id == *pointer_; });
        if (it != touches.end() && it->held) {
            drag(it->position);
            return;
        }
        release();
    }
    for (const Pointer& p : touches) {
        if (!p.down || !accepts(p.position, ui)) continue;
        press(p.id, p.position);
        // A tap that starts and ends within one frame is down but no longer held; without this the
        // stick would stay captured until the next call.
        if (!p.held) release();
        return;
    }
}

void Joystick::press(int id, Vec2 screen) {
    auto p = to_canvas(screen);
    RectTransform* b = background_.get();
    if (!p) return;
    pointer_ = id;
    if (mode_ != JoystickMode::fixed && b) b->set_center(*p);
    // A fixed stick measures from the background's centre, so a touch off that centre steers at
    // once; a floating one measures from the touch point and starts at zero.
    center_ = (mode_ == JoystickMode::fixed && b) ? b->rect().center() : *p;
    refresh_visual();
    drag(screen);
}

void Joystick::drag(Vec2 screen) {
    auto p = to_canvas(screen);
    if (!p) return;
    // With a range of 120, a finger 60 units to the right gives (0.5, 0); at 240 units (2, 0) is
    // cut back to (1, 0). The setter keeps the range above zero, so the division holds.
    Vec2 d = within_unit_circle((*p - center_) / handle_range_);
    if (RectTransform* h = handle_.get()) h->set_anchored_position(d * handle_range_);
    // Past the dead zone d is passed on unscaled, so the output steps from zero to the threshold
    // instead of growing from it.
    output_ = d.length() < dead_zone_ ? Vec2::zero() : d;
}

void Joystick::release() {
    pointer_.reset();
    output_ = Vec2::zero();
    if (RectTransform* h = handle_.get()) h->set_anchored_position(Vec2::zero());
    if (RectTransform* b = background_.get(); b && mode_ != JoystickMode::fixed)
        b->set_anchored_position(home_);
    refresh_visual();
}

void Joystick::refresh_visual() {
    RectTransform* b = background_.get();
    if (!b || !attached()) return;
    GameObject& bg = b->game_object();
    auto* group = bg.get_component<CanvasGroup>();
    if (!group) group = &bg.add_component<CanvasGroup>();
    group->set_alpha(mode_ == JoystickMode::floating_invisible ? 0.0f : opacity_);
    // The stick's own pictures never block the buttons around it.
    group->set_blocks_raycasts(false);
    // When the background is the joystick's own object it stays active, as deactivating it would
    // take the joystick down too.
    if (&bg != &game_object()) bg.set_active(shown());
}

Vec2 movement_input(const Joystick* joystick, const Input& input) {
    // A touched stick wins even while it rests in its dead zone, so the axes are ignored until
    // release.
    if (joystick && joystick->touched()) return joystick->direction();
    return within_unit_circle({input.axis("Horizontal"), input.axis("Vertical")});
}

}  // namespace engine
