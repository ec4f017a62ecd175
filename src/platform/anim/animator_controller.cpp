/*
 * Reads an AnimatorController from JSON, writes one back, and turns the names inside it into the
 * indexes that playback uses. controller_from_json reads parameters and states before transitions,
 * because transitions are checked against both, and ends with resolve(), which fills in the
 * indexes and each state's transition lists. A failed check throws a std::runtime_error naming the
 * path of the field, such as "states/0/length: must not be negative". resolve() itself checks
 * nothing: a name it cannot find becomes -1. The indexes are not written out, since reading
 * rebuilds them.
 */
#include "platform/anim/animator_controller.hpp"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// JSON spellings paired with enum values. Reading and writing share each table, so a name that
// controller_to_json takes from it is one that choice() accepts.
template <class E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

const Names<AnimatorParameterKind> kind_names{{"trigger", AnimatorParameterKind::trigger},
                                              {"bool", AnimatorParameterKind::boolean},
                                              {"float", AnimatorParameterKind::floating},
                                              {"int", AnimatorParameterKind::integer}};
const Names<ConditionMode> mode_names{
    {"true", ConditionMode::when_true},  {"false", ConditionMode::when_false},
    {"greater", ConditionMode::greater}, {"less", ConditionMode::less},
    {"equals", ConditionMode::equals},   {"not_equal", ConditionMode::not_equal}};

// A value that is not in the table gives an empty name, so a new enum value needs its entry there
// too.
template <class E>
std::string_view name_of(const Names<E>& names, E e) {
    for (const auto& [n, v] : names)
        if (v == e) return n;
    return {};
}

// Being noreturn lets choice() end in a call to it without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// One JSON object being read: typed fields, and every key must be a known one.
class Reader {
public:
    // Refusing unknown keys turns a misspelt optional field into an error instead of a silent
    // default. The key list is used only in here, but the JSON is kept by reference and must
    // outlive the reader.
    Reader(const Json& j, std::string path, std::initializer_list<std::string_view> keys)
        : j_(j), path_(std::move(path)) {
        if (!j.is_object()) fail(path_, "expected an object");
        for (const auto& [k, v] : j.items())
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) fail(at(k), "unknown field");
    }

    // Path "states/2" and key "length" give "states/2/length". The root has an empty path and
    // gives the key alone, without a leading slash.
    [[nodiscard]] std::string at(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "/" + std::string(key);
    }
    [[nodiscard]] bool has(const char* key) const { return j_.contains(key); }
    // The fallback stands in for an absent key only: a value of another type fails even when the
    // field is optional.
    [[nodiscard]] std::string text(const char* key, std::string fallback = {}, bool required = false) const {
        if (!has(key)) {
            if (required) fail(at(key), "missing");
            return fallback;
        }
        if (!j_[key].is_string()) fail(at(key), "expected a string");
        return j_[key].get<std::string>();
    }
    [[nodiscard]] float number(const char* key, float fallback) const {
        if (!has(key)) return fallback;
        const Json& v = j_[key];
        // Lets a bool parameter write its default as true or false, the form controller_to_json
        // uses, though it is stored as a float.
        if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
        if (!v.is_number()) fail(at(key), "expected a number");
        return v.get<float>();
    }
    [[nodiscard]] bool flag(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        if (!j_[key].is_boolean()) fail(at(key), "expected true or false");
        return j_[key].get<bool>();
    }
    // Only an absent key gives the fallback; a string that is not in the table fails.
    template <class E>
    [[nodiscard]] E choice(const char* key, const Names<E>& names, E fallback) const {
        if (!has(key)) return fallback;
        std::string s = text(key);
        for (const auto& [n, v] : names)
            if (n == s) return v;
        fail(at(key), "unknown value \"" + s + "\"");
    }
    [[nodiscard]] const Json& list(const char* key) const {
        // Static, because the function returns a reference and an absent list must still refer to
        // something after the call.
        static const Json empty = Json::array();
        if (!has(key)) return empty;
        if (!j_[key].is_array()) fail(at(key), "expected a list");
        return j_[key];
    }

private:
    const Json& j_;
    std::string path_;
};

AnimationEvent read_event(const Json& j, const std::string& path, const AnimatorState& state) {
    Reader r(j, path, {"time", "handler", "int", "float", "string"});
    AnimationEvent e;
    e.time = r.number("time", 0.0f);
    // Both ends are allowed: with a length of 2, times 0 and 2 pass and 2.1 fails. This needs
    // state.length to be read already.
    if (e.time < 0.0f || e.time > state.length) fail(r.at("time"), "outside the state's length");
    e.handler = r.text("handler", {}, true);
    // Read through a float, so a fraction is cut off: 2.9 gives 2.
    e.arg.int_value = static_cast<int>(r.number("int", 0.0f));
    e.arg.float_value = r.number("float", 0.0f);
    e.arg.string_value = r.text("string");
    return e;
}

AnimatorState read_state(const Json& j, const std::string& path) {
    Reader r(j, path, {"name", "length", "loop", "speed", "frames", "frame_rate", "events", "next"});
    AnimatorState s;
    s.name = r.text("name", {}, true);
    s.length = r.number("length", 1.0f);
    if (s.length < 0.0f) fail(r.at("length"), "must not be negative");
    s.loop = r.flag("loop", false);
    s.speed = r.number("speed", 1.0f);
    s.frames.frame_rate = r.number("frame_rate", 12.0f);
    if (s.frames.frame_rate <= 0.0f) fail(r.at("frame_rate"), "must be positive");
    const Json& frames = r.list("frames");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].is_string()) fail(r.at("frames/" + std::to_string(i)), "expected a sprite name");
        s.frames.sprites.push_back(frames[i].get<std::string>());
    }
    // Must follow the length, which read_event uses as the upper limit for event times.
    const Json& events = r.list("events");
    for (std::size_t i = 0; i < events.size(); ++i)
        s.events.push_back(read_event(events[i], r.at("events/" + std::to_string(i)), s));
    // Animator::next_boundary stops at the first event later than the current time, so it relies
    // on ascending order. The stable sort keeps events of equal time in the order they were
    // listed.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Not checked here, because it may name a state further down the list; controller_from_json
    // checks it once all states are read.
    s.next = r.text("next");
    return s;
}

void check_state(const AnimatorController& c, const std::string& name, const std::string& path) {
    if (c.state_index(name) < 0) fail(path, "no state named \"" + name + "\"");
}

// The parameters must be in c already: the condition's name is looked up there and its mode
// checked against the parameter's kind.
AnimatorCondition read_condition(const Json& j, const std::string& path, const AnimatorController& c) {
    Reader r(j, path, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    cond.parameter = r.text("parameter", {}, true);
    int p = c.parameter_index(cond.parameter);
    if (p < 0) fail(r.at("parameter"), "no parameter named \"" + cond.parameter + "\"");
    cond.mode = r.choice("mode", mode_names, ConditionMode::when_true);
    cond.threshold = r.number("threshold", 0.0f);
    // "true" and "false" go with triggers and bools, the comparisons with floats and ints. So
    // "greater" on a bool fails, and so does a float condition without a mode, since the mode then
    // defaults to "true".
    bool on_off = cond.mode == ConditionMode::when_true || cond.mode == ConditionMode::when_false;
    auto kind = c.parameters[static_cast<std::size_t>(p)].kind;
    bool switch_kind = kind == AnimatorParameterKind::trigger || kind == AnimatorParameterKind::boolean;
    if (on_off != switch_kind) fail(r.at("mode"), "does not fit the parameter's type");
    if (kind == AnimatorParameterKind::trigger && cond.mode != ConditionMode::when_true)
        fail(r.at("mode"), "a trigger can only be tested for being set");
    return cond;
}

AnimatorTransition read_transition(const Json& j, const std::string& path, const AnimatorController& c) {
    Reader r(j, path, {"from", "to", "conditions", "exit_time", "can_transition_to_self"});
    AnimatorTransition t;
    // Without "from" the transition starts from any state. That marker is not a state's name, so
    // it skips the lookup below.
    t.from = r.text("from", std::string(AnimatorTransition::any_state));
    if (t.from != AnimatorTransition::any_state) check_state(c, t.from, r.at("from"));
    t.to = r.text("to", {}, true);
    check_state(c, t.to, r.at("to"));
    const Json& conds = r.list("conditions");
    for (std::size_t i = 0; i < conds.size(); ++i)
        t.conditions.push_back(read_condition(conds[i], r.at("conditions/" + std::to_string(i)), c));
    // The key's presence decides, not its value: without it exit_time still reads 1, but the
    // transition does not wait for it.
    t.has_exit_time = r.has("exit_time");
    t.exit_time = r.number("exit_time", 1.0f);
    if (t.exit_time < 0.0f) fail(r.at("exit_time"), "must not be negative");
    // With neither, the transition would have nothing to wait for.
    if (!t.has_exit_time && t.conditions.empty()) fail(path, "needs conditions or an exit time");
    t.can_transition_to_self = r.flag("can_transition_to_self", false);
    return t;
}

}  // namespace

// The first match wins. Reading from JSON refuses repeated names, but a controller built in code
// can hold them.
int AnimatorController::state_index(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The result is also the parameter's slot in an Animator's values_, which is filled in the same
// order.
int AnimatorController::parameter_index(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::resolve() {
    // No name means the first state. With no states this is still 0, so users must check the
    // range, as Animator::reset does.
    default_index = default_state.empty() ? 0 : state_index(default_state);
    for (auto& t : transitions) {
        t.to_index = state_index(t.to);
        for (auto& c : t.conditions) c.parameter_index = parameter_index(c.parameter);
    }
    for (std::size_t si = 0; si < states.size(); ++si) {
        AnimatorState& s = states[si];
        s.next_index = s.next.empty() ? -1 : state_index(s.next);
        // Emptied first, so that calling resolve() again does not list transitions twice.
        s.on_condition.clear();
        s.on_exit_time.clear();
        // The first pass takes the any-state transitions, the second the state's own, so any-state
        // ones come first in both lists and each group keeps its order. If transition 0 leaves
        // "idle" and 1 leaves any state, "idle" lists 1 before 0.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t ti = 0; ti < transitions.size(); ++ti) {
                const AnimatorTransition& t = transitions[ti];
                bool any = t.from == AnimatorTransition::any_state;
                if (any != (pass == 0)) continue;
                // An any-state transition is left out of the state it leads to unless it allows
                // that. One that names its own state in both "from" and "to" is kept whatever the
                // flag says.
                bool eligible = any ? t.can_transition_to_self || t.to != s.name : t.from == s.name;
                if (!eligible) continue;
                (t.has_exit_time ? s.on_exit_time : s.on_condition).push_back(static_cast<int>(ti));
            }
        }
    }
    // Animator plays a controller with this set as it stands, so a later change to names, states
    // or transitions needs another resolve().
    resolved = true;
}

AnimatorController controller_from_json(const Json& j) {
    Reader r(j, "", {"parameters", "states", "transitions", "default_state"});
    AnimatorController c;
    const Json& params = r.list("parameters");
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string path = "parameters/" + std::to_string(i);
        Reader p(params[i], path, {"name", "type", "default"});
        AnimatorParameter param;
        param.name = p.text("name", {}, true);
        // Names are the only link from conditions to parameters, so a repeated one would leave the
        // second out of reach.
        if (c.parameter_index(param.name) >= 0) fail(p.at("name"), "used twice");
        param.kind = p.choice("type", kind_names, AnimatorParameterKind::trigger);
        param.default_value = p.number("default", 0.0f);
        c.parameters.push_back(std::move(param));
    }
    const Json& states = r.list("states");
    if (states.empty()) fail("states", "at least one state is needed");
    for (std::size_t i = 0; i < states.size(); ++i) {
        AnimatorState s = read_state(states[i], "states/" + std::to_string(i));
        if (c.state_index(s.name) >= 0) fail("states/" + std::to_string(i) + "/name", "used twice");
        c.states.push_back(std::move(s));
    }
    // A separate loop after all states are read, so "next" may point forwards as well as back.
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (!c.states[i].next.empty())
            check_state(c, c.states[i].next, "states/" + std::to_string(i) + "/next");
    c.default_state = r.text("default_state");
    if (!c.default_state.empty()) check_state(c, c.default_state, "default_state");
    const Json& transitions = r.list("transitions");
    for (std::size_t i = 0; i < transitions.size(); ++i)
        c.transitions.push_back(read_transition(transitions[i], "transitions/" + std::to_string(i), c));
    // Done last, when the lists are complete: the indexes are positions in them.
    c.resolve();
    return c;
}

Json controller_to_json(const AnimatorController& c) {
    Json j = Json::object();
    if (!c.default_state.empty()) j["default_state"] = c.default_state;
    j["parameters"] = Json::array();
    for (const auto& p : c.parameters) {
        Json pj{{"name", p.name}, {"type", name_of(kind_names, p.kind)}};
        // Written as true or false to suit the type. A trigger gets no default, since
        // Animator::reset starts it at 0 anyway.
        if (p.kind == AnimatorParameterKind::boolean)
            pj["default"] = p.default_value != 0.0f;
        else if (p.kind != AnimatorParameterKind::trigger)
            pj["default"] = p.default_value;
        j["parameters"].push_back(std::move(pj));
    }
    j["states"] = Json::array();
    for (const auto& s : c.states) {
        Json sj{{"name", s.name}, {"length", s.length}, {"loop", s.loop}, {"speed", s.speed}};
        // The rate goes out only along with frames; a state without them reads back with the
        // default of 12.
        if (!s.frames.sprites.empty()) {
            sj["frames"] = s.frames.sprites;
            sj["frame_rate"] = s.frames.frame_rate;
        }
        if (!s.events.empty()) {
            sj["events"] = Json::array();
            for (const auto& e : s.events)
                sj["events"].push_back({{"time", e.time},
                                        {"handler", e.handler},
                                        {"int", e.arg.int_value},
                                        {"float", e.arg.float_value},
                                        {"string", e.arg.string_value}});
        }
        if (!s.next.empty()) sj["next"] = s.next;
        j["states"].push_back(std::move(sj));
    }
    j["transitions"] = Json::array();
    for (const auto& t : c.transitions) {
        Json tj{{"from", t.from}, {"to", t.to}, {"conditions", Json::array()}};
        for (const auto& cond : t.conditions)
            tj["conditions"].push_back({{"parameter", cond.parameter},
                                        {"mode", name_of(mode_names, cond.mode)},
                                        {"threshold", cond.threshold}});
        // Written only if it is in use, because read_transition takes the mere presence of the key
        // as has_exit_time.
        if (t.has_exit_time) tj["exit_time"] = t.exit_time;
        if (t.can_transition_to_self) tj["can_transition_to_self"] = true;
        j["transitions"].push_back(std::move(tj));
    }
    return j;
}

}  // namespace engine
