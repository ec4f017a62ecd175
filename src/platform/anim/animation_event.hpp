#pragma once
// Calls that an animation makes at given times within a state (switch a damage
// area on, play a sound, end with a method call). The animator hands each event
// to every component of its object that implements AnimationEventReceiver, in
// component order, and to handlers registered by name on the animator.

#include <string>
#include <string_view>

namespace engine {

// The optional argument of an event; unused fields keep their defaults.
struct AnimationEventArg {
    int int_value = 0;
    float float_value = 0.0f;
    std::string string_value;

    bool operator==(const AnimationEventArg&) const = default;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // name is the handler name written in the controller ("DestroyMe").
    virtual void on_animation_event(std::string_view name, const AnimationEventArg& arg) = 0;
};

}  // namespace engine
