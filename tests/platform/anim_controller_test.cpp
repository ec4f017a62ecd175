/*
 * Checks how animator controllers are read from JSON, written back and rejected when they are
 * wrong. Both tests start from the same small valid controller, built afresh on each call so that
 * one case's damage can't reach the next. The first reads it, checks chosen fields and sends it
 * through the writer and reader again; the second replaces one value at a time and looks for the
 * matching error text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.hpp"

namespace {

using engine::Json;

// A valid controller that each error case breaks in one place.
Json base() {
    // The "hit" events are listed late first on purpose, so that the sorting can be seen. The
    // first transition has a condition and no exit time, the second has both.
    return Json::parse(R"({
      "parameters": [{"name": "alive", "type": "bool", "default": true}, {"name": "dmg", "type": "trigger"},
                     {"name": "hp", "type": "float", "default": 1.5}],
      "states": [
        {"name": "idle", "length": 1.0, "loop": true, "frames": ["a", "b"], "frame_rate": 6},
        {"name": "hit", "length": 0.5, "next": "idle",
         "events": [{"time": 0.4, "handler": "late"}, {"time": 0.1, "handler": "early", "float": 2.5}]}
      ],
      "transitions": [
        {"from": "*", "to": "hit", "conditions": [{"parameter": "dmg"}], "can_transition_to_self": true},
        {"from": "idle", "to": "hit", "conditions": [{"parameter": "hp", "mode": "less", "threshold": 0.5}],
         "exit_time": 0.5}
      ]
    })");
}

TEST(AnimatorControllerJson, ReadsEveryFieldAndWritesItBack) {
    engine::AnimatorController c = engine::controller_from_json(base());
    ASSERT_EQ(c.states.size(), 2u);
    // Defaults are held as floats whatever the parameter's type, so a bool default of true reads
    // as 1.
    EXPECT_EQ(c.parameters[0].default_value, 1.0f);
    EXPECT_EQ(c.states[0].frames.sprites, (std::vector<std::string>{"a", "b"}));
    // Events are kept in time order whatever order the file lists them in.
    EXPECT_EQ(c.states[1].events[0].handler, "early");
    // The argument has to move with its event when the list is sorted; 2.5 belongs to "early",
    // which the file lists second.
    EXPECT_EQ(c.states[1].events[0].arg.float_value, 2.5f);
    // The "*" source becomes a special value rather than the index of a state.
    EXPECT_EQ(c.transitions[0].from, engine::AnimatorTransition::any_state);
    EXPECT_TRUE(c.transitions[0].can_transition_to_self);
    EXPECT_FALSE(c.transitions[0].has_exit_time);
    EXPECT_TRUE(c.transitions[1].has_exit_time);
    EXPECT_EQ(c.transitions[1].conditions[0].mode, engine::ConditionMode::less);

    Json written = engine::controller_to_json(c);
    // Compares two written forms rather than comparing with base(), whose events are in another
    // order. Reading and writing again must change nothing.
    EXPECT_EQ(engine::controller_to_json(engine::controller_from_json(written)), written);
}

TEST(AnimatorControllerJson, ErrorsNameThePathAndTheProblem) {
    struct Case {
        const char* pointer;  // JSON pointer of the value replaced
        Json value;
        // Only a part of the error text, starting with the path.
        const char* message;
    };
    // Paths count positions in the file, not in the sorted list: events/0 is "late", and its new
    // time of 0.75 exceeds the state's length of 0.5.
    const std::vector<Case> cases = {
        {"/states", Json::array(), "states: at least one state is needed"},
        {"/states/1/name", "idle", "states/1/name: used twice"},
        {"/states/1/next", "gone", "states/1/next: no state named \"gone\""},
        {"/states/1/lenght", 1.0, "states/1/lenght: unknown field"},
        {"/states/1/length", -1.0, "states/1/length: must not be negative"},
        {"/states/1/events/0/time", 0.75, "states/1/events/0/time: outside the state's length"},
        {"/states/1/events/0/handler", 3, "states/1/events/0/handler: expected a string"},
        {"/parameters/1/type", "double", "parameters/1/type: unknown value \"double\""},
        {"/transitions/0/to", "nowhere", "transitions/0/to: no state named \"nowhere\""},
        {"/transitions/0/conditions/0/parameter", "speed",
         "transitions/0/conditions/0/parameter: no parameter named \"speed\""},
        {"/transitions/0/conditions/0/mode", "false",
         "transitions/0/conditions/0/mode: a trigger can only be tested for being set"},
        {"/transitions/1/conditions/0/mode", "true", "transitions/1/conditions/0/mode: does not fit"},
        {"/transitions/0/conditions", Json::array(), "transitions/0: needs conditions or an exit time"},
        {"/default_state", "sleep", "default_state: no state named \"sleep\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        Json j = base();
        // Assigning through a pointer also adds a member that is absent, which is how the
        // misspelled "lenght" and the "default_state" entry get in.
        j[Json::json_pointer(c.pointer)] = c.value;
        try {
            engine::controller_from_json(j);
            // Reached only if nothing was thrown. It doesn't end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
