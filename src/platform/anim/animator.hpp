#pragma once
// Plays an AnimatorController on its object: one current state at a time,
// parameters that drive transitions, timed events, and optionally a sprite
// frame per state. Advances in update, on scaled time unless set to unscaled
// (so it freezes at time scale 0); speed 0 holds the state and its events.
//
// Events fire once per pass over their time, also when a frame spans several
// loops or several states; events at time 0 fire on entering the state. An
// event may change parameters, play another state, disable the animator or
// destroy the object; the rest of that frame's pass is then dropped.
//
// Like the usual engine animators, (re)enabling resets the parameters to their
// defaults and restarts the default state (unless keep_state_on_disable), so a
// pooled object comes back fresh.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_event.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/update_clock_cell.hpp"

namespace engine {

enum class AnimatorUpdateMode { scaled, unscaled };

class Animator : public ComponentOf<Animator> {
public:
    using EventHandler = std::function<void(const AnimationEventArg&)>;
    // Writes a sprite name into the sprite-drawing component the animator drives.
    using SpriteSetter = void (*)(Component& target, const std::string& sprite);

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // Event handlers are not copied: they belong to the source's components, and the
    // copy's own components register theirs when they wake.
    Animator(const Animator& other);

    // Also resets parameters and enters the default state.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* controller() const { return controller_.get(); }

    // Parameters; an unknown name or a name of another type is logged once and ignored.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    void set_bool(std::string_view name, bool value);
    void set_float(std::string_view name, float value);
    void set_integer(std::string_view name, int value);
    [[nodiscard]] bool get_trigger(std::string_view name) const;
    [[nodiscard]] bool get_bool(std::string_view name) const;
    [[nodiscard]] float get_float(std::string_view name) const;
    [[nodiscard]] int get_integer(std::string_view name) const;

    // Enters the state now, at the given normalized time (events before it are skipped).
    void play(std::string_view state_name, float normalized_time = 0.0f);
    // Empty without a controller.
    [[nodiscard]] std::string_view current_state_name() const;
    // Seconds the current state takes at its own speed (the animator's speed aside).
    [[nodiscard]] float current_state_length() const;
    // Time in the state over its length; counts loops (2.5: half-way through the third).
    [[nodiscard]] float normalized_time() const;

    [[nodiscard]] float speed() const { return clock_->scale; }
    void set_speed(float speed) { clock_->scale = speed < 0.0f ? 0.0f : speed; }
    [[nodiscard]] AnimatorUpdateMode update_mode() const {
        return clock_->unscaled ? AnimatorUpdateMode::unscaled : AnimatorUpdateMode::scaled;
    }
    void set_update_mode(AnimatorUpdateMode mode) { clock_->unscaled = mode == AnimatorUpdateMode::unscaled; }
    [[nodiscard]] bool keep_state_on_disable() const { return keep_state_; }
    void set_keep_state_on_disable(bool keep) { keep_state_ = keep; }

    // Called for events with this handler name, after the object's receivers.
    void add_event_handler(std::string name, EventHandler fn);
    // Where sprite frames go. Without a target the first SpriteRenderer of the
    // object is used, found when a state with frames first needs it.
    void set_sprite_target(Handle<Component> target, SpriteSetter setter);

    // Moves the animation on by dt seconds (before speed); update() calls it with the frame time.
    void advance(float dt);

    void on_enable() override;
    void update() override;
    void visit_refs(RefVisitor& visitor) override;

protected:
    UpdateClock* update_clock() override { return clock_.get(); }

private:
    struct NamedHandler {
        std::string name;
        EventHandler fn;
    };
    struct ExitStop;

    void reset();
    void resolve_controller();
    void enter(int state, double time);
    [[nodiscard]] const AnimatorState* state() const;
    // Index of the parameter if it exists with that kind, else -1 (logged unless quiet).
    [[nodiscard]] int find(std::string_view name, AnimatorParameterKind kind, bool quiet) const;
    void assign(std::string_view name, AnimatorParameterKind kind, float v);
    [[nodiscard]] float value(std::string_view name, AnimatorParameterKind kind) const;
    void report(std::string_view name, std::string_view problem) const;

    [[nodiscard]] bool holds(const AnimatorTransition& t) const;
    void take(const AnimatorTransition& t);
    bool try_condition_transition();
    [[nodiscard]] bool find_exit_stop(double from, double to, ExitStop& stop) const;

    // Each returns false when an event changed the state or stopped the animator.
    bool flush_entry();
    bool fire_range(double from, double to);
    bool fire(const AnimationEvent& e);
    void show_frame();
    // Moves the step over (advance without the clock's bound).
    void step(float dt);
    // Tells the update pass how far time may run before the animator has work again.
    void arm_clock();
    [[nodiscard]] double next_boundary(const AnimatorState& s) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;  // one per parameter; bools and triggers 0 or 1
    int state_ = -1;
    // time: seconds in the state at its speed 1, loops included; scale: the animator's speed;
    // unscaled: the update mode.
    UpdateClockCell clock_;
    bool entry_pending_ = false;
    std::uint64_t serial_ = 0;  // bumped on every state entry
    // The state's transitions without exit time all failed on the current values: until a value
    // or the state changes they fail again, so they are not tested again.
    bool settled_ = false;
    int frame_ = -1;  // sprite frame last shown
    bool keep_state_ = false;
    bool initialised_ = false;
    std::vector<NamedHandler> handlers_;
    Handle<Component> sprite_target_;
    SpriteSetter sprite_setter_ = nullptr;
    mutable std::vector<std::string> reported_;  // names already logged
};

}  // namespace engine
