#pragma once
// Data of an animator: parameters, states and transitions, as prefabs write
// them in JSON (see docs/animation.md). Shared read-only between every
// Animator that uses it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_event.hpp"
#include "platform/base/json.hpp"

namespace engine {

enum class AnimatorParameterKind { trigger, boolean, floating, integer };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::trigger;
    // Bools read it as != 0, integers as truncated.
    float default_value = 0.0f;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds from the start of the state (state speed 1)
    std::string handler;
    AnimationEventArg arg;
};

struct SpriteFrames {
    std::vector<std::string> sprites;
    float frame_rate = 12.0f;  // frames per second of state time
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at state speed 1
    bool loop = false;
    float speed = 1.0f;
    SpriteFrames frames;                 // empty: the state does not touch the sprite
    std::vector<AnimationEvent> events;  // kept sorted by time
    // Entered when a non-looping state reaches its end; empty: hold the last frame.
    std::string next;

    // Filled by AnimatorController::resolve(), so playback does no name work.
    int next_index = -1;
    // Transitions that may leave this state, any-state ones first, then list order.
    std::vector<int> on_condition;  // without exit time
    std::vector<int> on_exit_time;
};

enum class ConditionMode { when_true, when_false, greater, less, equals, not_equal };

struct AnimatorCondition {
    std::string parameter;
    // Triggers and bools: when_true / when_false; floats and ints: the comparisons.
    ConditionMode mode = ConditionMode::when_true;
    float threshold = 0.0f;
    int parameter_index = -1;  // filled by resolve()
};

struct AnimatorTransition {
    static constexpr std::string_view any_state = "*";

    std::string from;  // a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition waits for the state's normalized time to
    // reach exit_time (each loop when below 1 and the state loops).
    bool has_exit_time = false;
    float exit_time = 1.0f;
    // Any-state transitions skip the state they lead to unless this is set.
    bool can_transition_to_self = false;
    int to_index = -1;  // filled by resolve()
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string default_state;  // empty: the first state
    int default_index = -1;     // filled by resolve()
    bool resolved = false;

    [[nodiscard]] int state_index(std::string_view name) const;      // -1 when missing
    [[nodiscard]] int parameter_index(std::string_view name) const;  // -1 when missing
    // Turns every state and parameter name into its index (-1 when missing) and
    // lists each state's candidate transitions; call after building one in code.
    void resolve();
};

// Reads the JSON form; throws std::runtime_error naming the path inside the
// document ("states/2/events/0/time") and what is wrong with it.
AnimatorController controller_from_json(const Json& j);
Json controller_to_json(const AnimatorController& c);

}  // namespace engine
