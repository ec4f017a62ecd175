// Animator set-up, parameters and queries; playback is in animator_playback.cpp.
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {

// resolve_controller must come before reset: reset enters the state at default_index, which
// resolve() works out.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    resolve_controller();
    reset();
}

// The copy goes on in the same state with the same parameter values. settled_ and frame_ start at
// false and -1, so it tests its transitions and writes its sprite frame anew.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      values_(other.values_),
      state_(other.state_),
      entry_pending_(other.entry_pending_),
      keep_state_(other.keep_state_),
      initialised_(other.initialised_),
      sprite_target_(other.sprite_target_),
      sprite_setter_(other.sprite_setter_) {
    // Time, scale and mode only: the bound and rate that arm_clock worked out for the source are
    // not carried over.
    clock_->time = other.clock_->time;
    clock_->scale = other.clock_->scale;
    clock_->unscaled = other.clock_->unscaled;
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    resolve_controller();
    reset();
}

void Animator::resolve_controller() {
    // A controller built in code without resolve(): play a resolved copy of it.
    if (!controller_ || controller_->resolved) return;
    // The shared controller is const and other animators may hold it, so the indexes go into a
    // copy of this animator's own.
    auto copy = std::make_shared<AnimatorController>(*controller_);
    copy->resolve();
    controller_ = std::move(copy);
}

void Animator::reset() {
    values_.clear();
    state_ = -1;
    ++serial_;  // also without a default state: an event's caller must not go on in the old one
    settled_ = false;
    clock_->time = 0.0;
    clock_->hold();
    entry_pending_ = false;
    initialised_ = controller_ != nullptr;
    if (!controller_) return;
    // Values are stored in parameter order, so a parameter's index is also its slot. A trigger
    // starts unset whatever its default says.
    for (const auto& p : controller_->parameters)
        values_.push_back(p.kind == AnimatorParameterKind::trigger ? 0.0f : p.default_value);
    // The index is -1 if the default name matched no state, and 0 even if the state list is empty.
    // Both fail the range test and leave state_ at -1, so nothing plays.
    int start = controller_->default_index;
    if (start >= 0 && static_cast<std::size_t>(start) < controller_->states.size()) enter(start, 0.0);
}

// Fires no events itself: at time 0 it only marks the entry as pending. frame_ goes back to -1
// because the new state may start on the same frame number as the old one with another sprite.
// show_frame comes last, as it reads the state, time and frame set here.
void Animator::enter(int state, double time) {
    state_ = state;
    clock_->time = time;
    clock_->hold();
    entry_pending_ = time <= 0.0;
    frame_ = -1;
    ++serial_;
    settled_ = false;
    show_frame();
}

const AnimatorState* Animator::state() const {
    if (!controller_ || state_ < 0) return nullptr;
    return &controller_->states[static_cast<std::size_t>(state_)];
}

// Remembered by name alone, so a second problem with the same name, such as a wrong type after a
// missing one, is not logged.
void Animator::report(std::string_view name, std::string_view problem) const {
    if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
    reported_.emplace_back(name);
    std::string where = attached() ? " on \"" + game_object().name() + "\"" : std::string();
    log_error("Animator" + where + ": parameter \"" + std::string(name) + "\" " + std::string(problem));
}

int Animator::find(std::string_view name, AnimatorParameterKind kind, bool quiet) const {
    int i = controller_ ? controller_->parameter_index(name) : -1;
    if (i >= 0 && controller_->parameters[static_cast<std::size_t>(i)].kind == kind) return i;
    if (!quiet) report(name, i < 0 ? "does not exist" : "has another type");
    return -1;
}

void Animator::assign(std::string_view name, AnimatorParameterKind kind, float v) {
    int i = find(name, kind, false);
    if (i < 0) return;
    float& slot = values_[static_cast<std::size_t>(i)];
    // The same value again leaves every condition as it was: nothing to test anew.
    if (slot == v) return;
    // A changed value can make a failed transition hold, and can shift the bound worked out from
    // the exit conditions. Clearing settled_ and holding the clock sends the next frame through
    // the tests again.
    slot = v;
    settled_ = false;
    clock_->hold();
}

// A missing name or a wrong kind reads as 0, so get_bool and get_trigger then give false.
float Animator::value(std::string_view name, AnimatorParameterKind kind) const {
    // Reads never log: games often probe parameters that a variant lacks.
    int i = find(name, kind, true);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

// Setting a trigger that is already set changes nothing, as assign finds the same 1: triggers do
// not count up.
void Animator::set_trigger(std::string_view name) {
    assign(name, AnimatorParameterKind::trigger, 1.0f);
}
void Animator::reset_trigger(std::string_view name) {
    assign(name, AnimatorParameterKind::trigger, 0.0f);
}
void Animator::set_bool(std::string_view name, bool value) {
    assign(name, AnimatorParameterKind::boolean, value ? 1.0f : 0.0f);
}
void Animator::set_float(std::string_view name, float value) {
    assign(name, AnimatorParameterKind::floating, value);
}
// Kept in a float slot, which holds whole numbers exactly up to 16777216.
void Animator::set_integer(std::string_view name, int value) {
    assign(name, AnimatorParameterKind::integer, static_cast<float>(value));
}
bool Animator::get_trigger(std::string_view name) const {
    return value(name, AnimatorParameterKind::trigger) != 0.0f;
}
bool Animator::get_bool(std::string_view name) const {
    return value(name, AnimatorParameterKind::boolean) != 0.0f;
}
float Animator::get_float(std::string_view name) const {
    return value(name, AnimatorParameterKind::floating);
}
int Animator::get_integer(std::string_view name) const {
    return static_cast<int>(value(name, AnimatorParameterKind::integer));
}

// An unknown name leaves the current state running. Otherwise the time is a share of the length:
// 0.5 in a state of 2 seconds enters at 1.0. Negative values count as 0.
void Animator::play(std::string_view state_name, float normalized_time) {
    int i = controller_ ? controller_->state_index(state_name) : -1;
    if (i < 0) {
        log_error("Animator: no state \"" + std::string(state_name) + "\"");
        return;
    }
    initialised_ = true;
    enter(i, static_cast<double>(std::max(normalized_time, 0.0f)) * controller_->states[i].length);
}

// The view points into the controller's own state name, so it must not outlive that controller.
std::string_view Animator::current_state_name() const {
    const AnimatorState* s = state();
    return s ? std::string_view(s->name) : std::string_view();
}

// A length of 2 at state speed 0.5 gives 4 seconds. A speed of 0 gives the plain length, which
// avoids dividing by zero.
float Animator::current_state_length() const {
    const AnimatorState* s = state();
    if (!s) return 0.0f;
    return s->speed > 0.0f ? s->length / s->speed : s->length;
}

// A state of zero length counts as played through (1); no state at all gives 0.
float Animator::normalized_time() const {
    const AnimatorState* s = state();
    if (!s || s->length <= 0.0f) return s ? 1.0f : 0.0f;
    return static_cast<float>(clock_->time / s->length);
}

void Animator::add_event_handler(std::string name, EventHandler fn) {
    handlers_.push_back({std::move(name), std::move(fn)});
}

void Animator::set_sprite_target(Handle<Component> target, SpriteSetter setter) {
    sprite_target_ = std::move(target);
    sprite_setter_ = setter;
    // Forgetting the last frame makes show_frame write the current one to the new target at once.
    frame_ = -1;
    clock_->hold();
    show_frame();
}

void Animator::on_enable() {
    clock_->hold();
    if (!keep_state_ || !initialised_) reset();
}

void Animator::update() {
    advance(clock_->unscaled ? time().unscaled_delta_time() : time().delta_time());
}

void Animator::visit_refs(RefVisitor& visitor) {
    visitor("sprite_target", sprite_target_);
}

namespace {

// The cast is unchecked, so this setter may only be paired with a SpriteRenderer, as show_frame
// does.
void set_renderer_sprite(Component& c, const std::string& sprite) {
    static_cast<SpriteRenderer&>(c).set_sprite(sprite);
}

}  // namespace

void Animator::show_frame() {
    const AnimatorState* s = state();
    if (!s || s->frames.sprites.empty()) return;
    // Runs until a renderer is found. set_sprite_target then calls show_frame again, this time
    // with a setter, so the nested call passes this block and does not recurse further.
    if (!sprite_setter_ && attached()) {
        if (auto* r = game_object().get_component<SpriteRenderer>())
            set_sprite_target(r->handle(), &set_renderer_sprite);
        return;  // set_sprite_target showed the frame
    }
    const int n = static_cast<int>(s->frames.sprites.size());
    // With 4 sprites at 12 frames a second, 0.5 seconds gives 6: a looping state shows frame 6 % 4
    // = 2, others stay on the last, 3.
    int f = static_cast<int>(std::floor(clock_->time * s->frames.frame_rate));
    f = s->loop ? f % n : std::min(f, n - 1);
    if (f == frame_) return;  // most frames: nothing to show, no need to look at the target
    Component* target = sprite_target_.get();
    if (!target || !sprite_setter_) return;
    // Recorded only once there is a target, so a frame that could not be shown is tried again on
    // the next call.
    frame_ = f;
    sprite_setter_(*target, s->frames.sprites[static_cast<std::size_t>(f)]);
}

}  // namespace engine
