/*
 * Tests the animation state machine: how parameters, state time and exit times choose the current
 * state, and which events and sprite names come out on the way. The fixture puts an animator and
 * an event recorder on one object, using a controller read from the JSON below. A test sets
 * parameters or plays a state, steps frames of chosen lengths, then compares the state name, the
 * normalized time, the journal or the sprite. The usual frame lengths are binary fractions, so
 * their sums meet state ends and event times exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim_test_util.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

using anim_test::SpriteSink;
using anim_test::write_sprite;
using engine::AnimationEventArg;
using engine::Animator;
using engine::GameObject;

// A monster-like controller: any-state death and hit, walking by bool, charging by
// float, rage by int, a timed attack that leaves at its exit time.
const char* const monster_json = R"({
  "parameters": [
    {"name": "alive", "type": "bool", "default": true},
    {"name": "dmg", "type": "trigger"},
    {"name": "walking", "type": "bool"},
    {"name": "charge", "type": "float"},
    {"name": "phase", "type": "int"}
  ],
  "states": [
    {"name": "idle", "length": 1.0, "loop": true},
    {"name": "walk", "length": 0.5, "loop": true, "frames": ["walk_0", "walk_1", "walk_2", "walk_3"],
     "frame_rate": 8,
     "events": [{"time": 0.0, "handler": "step_left"}, {"time": 0.25, "handler": "step_right"},
                {"time": 0.5, "handler": "cycle", "int": 7, "string": "walk"}]},
    {"name": "run", "length": 1.0, "loop": true, "speed": 2.0},
    {"name": "hit", "length": 0.25, "next": "idle"},
    {"name": "charge", "length": 1.0, "loop": true},
    {"name": "rage", "length": 1.0, "loop": true},
    {"name": "attack", "length": 1.0, "frames": ["atk_0", "atk_1"], "frame_rate": 4,
     "events": [{"time": 0.5, "handler": "swing"}, {"time": 0.9, "handler": "late"}]},
    {"name": "die", "length": 0.5, "events": [{"time": 0.5, "handler": "DestroyMe"}]}
  ],
  "transitions": [
    {"from": "*", "to": "die", "conditions": [{"parameter": "alive", "mode": "false"}]},
    {"from": "*", "to": "hit", "conditions": [{"parameter": "dmg"}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "walking", "mode": "true"}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "walking", "mode": "false"}]},
    {"from": "idle", "to": "charge", "conditions": [{"parameter": "charge", "mode": "greater", "threshold": 0.5}]},
    {"from": "charge", "to": "idle", "conditions": [{"parameter": "charge", "mode": "less", "threshold": 0.5}]},
    {"from": "idle", "to": "rage", "conditions": [{"parameter": "phase", "mode": "equals", "threshold": 2}]},
    {"from": "attack", "to": "idle", "exit_time": 0.75}
  ]
})";

std::shared_ptr<const engine::AnimatorController> monster() {
    // Parsed on the first call and shared after that. It is const, so parameter values and state
    // time have to live in each animator and cannot leak through the controller.
    static auto c = std::make_shared<const engine::AnimatorController>(
        engine::controller_from_json(engine::Json::parse(monster_json)));
    return c;
}

using Journal = std::vector<std::string>;

// Takes every animation event of its object, as a game component would.
class EventLog : public engine::ComponentOf<EventLog>, public engine::AnimationEventReceiver {
public:
    // The journal is not owned. It must stay alive for as long as events can still reach this
    // component.
    EventLog(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
    void on_animation_event(std::string_view name, const AnimationEventArg& arg) override {
        journal_->push_back(label_ + std::string(name));
        last_arg = arg;
        // Called last because the reaction may play another state or destroy the object this
        // component belongs to. By then the event is recorded, and nothing here touches the
        // component afterwards.
        if (react) react(name);
    }
    AnimationEventArg last_arg;
    std::function<void(std::string_view)> react;

private:
    Journal* journal_;
    std::string label_;
};

// Compares whole entries, so a recorder's label is part of what must match.
int count(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

class AnimatorTest : public ::testing::Test, public anim_test::SceneFixture {
protected:
    AnimatorTest() {
        // The empty label leaves bare event names in the journal.
        log = &body.add_component<EventLog>(journal, "");
        anim = &body.add_component<Animator>(monster());
    }
    // A sixteenth of a second is exact in binary, and four of them make exactly the 0.25 seconds
    // of the hit state.
    static constexpr float tick = 1.0f / 16.0f;

    Journal journal;
    GameObject& body = make("monster");
    EventLog* log = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowTheirParameters) {
    using Step = std::pair<std::function<void(Animator&)>, std::string>;
    struct Case {
        const char* name;
        std::vector<Step> steps;  // each: change, one short frame, expected state
    };
    // Lets a frame pass without touching a parameter, to show what time alone does.
    auto none = [](Animator&) {};
    // A charge of exactly 0.5 stays in idle because the comparison is strict. In the trigger case
    // the frame that enters the hit already counts towards its length, so four ticks use up 0.25
    // seconds and the fourth frame ends in idle. When walking is set during the hit, idle is still
    // seen for one frame and the walk begins in the next.
    const std::vector<Case> cases = {
        {"bool",
         {{[](Animator& a) { a.set_bool("walking", true); }, "walk"},
          {[](Animator& a) { a.set_bool("walking", false); }, "idle"}}},
        {"float above and below a threshold",
         {{[](Animator& a) { a.set_float("charge", 0.5f); }, "idle"},
          {[](Animator& a) { a.set_float("charge", 0.75f); }, "charge"},
          {[](Animator& a) { a.set_float("charge", 0.25f); }, "idle"}}},
        {"int equal to a value",
         {{[](Animator& a) { a.set_integer("phase", 1); }, "idle"},
          {[](Animator& a) { a.set_integer("phase", 2); }, "rage"}}},
        {"any state leaves any state and never re-enters itself",
         {{[](Animator& a) { a.set_bool("walking", true); }, "walk"},
          {[](Animator& a) { a.set_bool("alive", false); }, "die"},
          {none, "die"}}},
        {"a trigger is spent by its transition",
         {{[](Animator& a) { a.set_trigger("dmg"); }, "hit"},
          {none, "hit"},
          {none, "hit"},
          {none, "idle"},  // its 0.25 s are over
          {none, "idle"}}},
        {"a reset trigger does nothing",
         {{[](Animator& a) {
               a.set_trigger("dmg");
               a.reset_trigger("dmg");
           },
           "idle"}}},
        // Conditions that failed are not tested again until something changes: these changes
        // must count.
        {"a state reached at its end meets a condition that holds already",
         {{[](Animator& a) { a.set_trigger("dmg"); }, "hit"},
          {[](Animator& a) { a.set_bool("walking", true); }, "hit"},
          {none, "hit"},
          {none, "idle"},
          {none, "walk"}}},
        {"a state played by code meets a condition that holds already",
         {{[](Animator& a) { a.set_bool("walking", true); }, "walk"},
          {none, "walk"},
          {[](Animator& a) { a.play("idle"); }, "walk"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the controller again brings back the default state and parameter values. Without
        // it, the case that ends in death would leave the next one dead from the start.
        anim->set_controller(monster());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            c.steps[i].first(*anim);
            frames(1, tick);
            EXPECT_EQ(anim->current_state_name(), c.steps[i].second);
        }
        // Whether the trigger was spent by a transition, reset or left unset, none may be pending
        // after a case.
        EXPECT_FALSE(anim->get_trigger("dmg"));
    }
}

TEST_F(AnimatorTest, EndOfAStateCarriesTheRestOfTheFrameOn) {
    struct Case {
        const char* state;
        float frame;
        const char* then;
        float normalized;
    };
    // Half a second of the hit uses 0.25 on the hit and 0.25 on idle, which is a quarter of idle's
    // one second. The attack leaves at 0.75 of its second, so a one-second frame also leaves 0.25
    // for idle. Death has nowhere to go and stays at 1.
    const std::vector<Case> cases = {
        {"hit", 0.125f, "hit", 0.5f},     // still inside
        {"hit", 0.25f, "idle", 0.0f},     // exactly at its end: to its next state
        {"hit", 0.5f, "idle", 0.25f},     // past its end: the rest is spent in the next
        {"attack", 1.0f, "idle", 0.25f},  // leaves at its exit time 0.75
        {"die", 2.0f, "die", 1.0f},       // no next state: holds the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " by " << c.frame);
        frames(1, tick);  // entry of the default state
        // Playing a state starts it over even if it is the current one. The second case plays the
        // hit while the first case's hit is still running, and must end at its length as if new.
        anim->play(c.state);
        journal.clear();
        frames(1, c.frame);
        EXPECT_EQ(anim->current_state_name(), c.then);
        EXPECT_FLOAT_EQ(anim->normalized_time(), c.normalized);
    }
    // The exit time cut the attack short of its late event.
    EXPECT_EQ(count(journal, "late"), 0);
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameSteps) {
    struct Case {
        const char* name;
        std::vector<float> steps;  // each sums to 2 s: four loops of the walk
    };
    // The walk lasts 0.5 seconds, so each list amounts to four passes, cut at different points.
    // Events on a frame's edge must be neither lost nor fired twice.
    const std::vector<Case> cases = {
        {"small frames", std::vector<float>(128, 1.0f / 64.0f)},
        {"frames on the event times", std::vector<float>(8, 0.25f)},
        {"frames across the event times", {0.375f, 0.375f, 0.375f, 0.375f, 0.5f}},
        {"a loop per frame", std::vector<float>(4, 0.5f)},
        {"two loops per frame", {1.0f, 1.0f}},
        {"all in one frame", {2.0f}},
    };
    int cycles = 0;
    AnimationEventArg cycle_arg;
    // Registered once, outside the loop. The count reaches 4 in each case, so a handler has to
    // survive setting the controller again.
    anim->add_event_handler("cycle", [&](const AnimationEventArg& a) {
        ++cycles;
        cycle_arg = a;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anim->set_controller(monster());
        anim->set_bool("walking", true);
        anim->play("walk");
        // Cleared after play(), so the step_left of the entry, one of the five counted below, must
        // come from the first frame stepped and not from play() itself.
        journal.clear();
        cycles = 0;
        for (float s : c.steps) frames(1, s);
        EXPECT_EQ(count(journal, "step_left"), 5);  // on entry and at each loop start
        EXPECT_EQ(count(journal, "step_right"), 4);
        EXPECT_EQ(count(journal, "cycle"), 4);
        EXPECT_EQ(cycles, 4);
        // The 7 and the text are those given in the JSON event, and the float that is absent there
        // arrives as 0.
        EXPECT_EQ(cycle_arg, (AnimationEventArg{7, 0.0f, "walk"}));
        // Normalized time keeps counting across loops: 2 seconds over a length of 0.5 gives 4, not
        // 0.
        EXPECT_FLOAT_EQ(anim->normalized_time(), 4.0f);
        // Order within a pass follows the times.
        ASSERT_GE(journal.size(), 3u);
        EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3),
                  (Journal{"step_left", "step_right", "cycle"}));
    }
}

TEST_F(AnimatorTest, EventsReachEveryReceiverInComponentOrder) {
    Journal own;
    auto& second = body.add_component<EventLog>(own, "b:");
    body.add_component<SpriteSink>();  // not a receiver: skipped
    auto& third = body.add_component<EventLog>(own, "c:");
    // The first recorder writes to a different journal, so its reaction adds a mark to this one.
    // All three receivers then show up in a single list whose order can be compared.
    log->react = [&](std::string_view) { own.push_back("a:first"); };
    (void)second;
    (void)third;
    frames(1, tick);
    anim->play("attack");
    // The frame ends exactly on the swing at 0.5, which still fires. The late event at 0.9 and the
    // exit at 0.75 are not reached.
    frames(1, 0.5f);
    EXPECT_EQ(own, (Journal{"a:first", "b:swing", "c:swing"}));
}

TEST_F(AnimatorTest, EventsMayPlayAnotherStateOrDestroyTheObject) {
    log->react = [&](std::string_view name) {
        if (name == "step_right") anim->play("attack");
        if (name == "DestroyMe") app().scene().destroy(body);
    };
    frames(1, tick);
    anim->set_bool("walking", true);
    anim->play("walk");
    journal.clear();
    frames(1, 2.0f);  // the play in the middle of the pass drops the rest of the walk
    EXPECT_EQ(journal, (Journal{"step_left", "step_right"}));
    // The rest of the 2-second frame is not spent in the attack either. It would have run past the
    // exit time of 0.75 and left the state.
    EXPECT_EQ(anim->current_state_name(), "attack");

    // The handle turns false once the object is destroyed, so it can be tested afterwards, when
    // the body reference and the animator pointer must no longer be used.
    auto gone = body.handle();
    anim->set_bool("alive", false);
    // One second covers the half-second death, whose event sits right at its end. Destroying the
    // object from inside that event must let the update finish, with the event fired once.
    frames(1, 1.0f);
    EXPECT_EQ(count(journal, "DestroyMe"), 1);
    EXPECT_FALSE(gone);
}

TEST_F(AnimatorTest, HoldsUnderSpeedZeroAndTimeScaleZeroUnlessUnscaled) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"animator speed 0", [this] { anim->set_speed(0.0f); }, false},
        {"time scale 0", [this] { app().time().set_time_scale(0.0f); }, false},
        {"unscaled at time scale 0",
         [this] {
             app().time().set_time_scale(0.0f);
             anim->set_update_mode(engine::AnimatorUpdateMode::unscaled);
         },
         true},
        {"animator speed 2", [this] { anim->set_speed(2.0f); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anim->set_controller(monster());
        // Undoes what the previous case's setup changed. Speed, update mode and time scale are put
        // back by hand so that each case begins from the same conditions.
        anim->set_speed(1.0f);
        anim->set_update_mode(engine::AnimatorUpdateMode::scaled);
        app().time().set_time_scale(1.0f);
        anim->set_bool("walking", true);
        anim->play("walk");
        // Reaches a quarter of the walk, 0.125 of 0.5 seconds, which is the value a held animator
        // must still show below.
        frames(1, 0.125f);
        journal.clear();
        c.setup();
        // Another half second. At normal speed this adds one full pass and gives 1.25, and at
        // speed 2 it adds two and gives 2.25, so either one is above 1.
        frames(4, 0.125f);
        EXPECT_EQ(journal.empty(), !c.moves);
        if (c.moves)
            EXPECT_GT(anim->normalized_time(), 1.0f);
        else
            EXPECT_FLOAT_EQ(anim->normalized_time(), 0.25f);
        anim->set_bool("walking", false);
        frames(1, 0.125f);
        // A held animator takes no transitions either: walking is false by now, yet it stays in
        // the walk.
        EXPECT_EQ(anim->current_state_name(), c.moves ? "idle" : "walk");
    }
}

TEST_F(AnimatorTest, MisnamedParametersAreLoggedOnceAndChangeNothing) {
    engine::LogCapture logged;
    // Three rounds of two wrong calls give two log lines, so the log is kept to one line for each
    // misuse and does not grow with each call.
    for (int i = 0; i < 3; ++i) {
        anim->set_bool("wakling", true);
        anim->set_float("alive", 0.0f);
    }
    EXPECT_EQ(logged.lines().size(), 2u);
    EXPECT_TRUE(logged.contains("\"wakling\" does not exist"));
    EXPECT_TRUE(logged.contains("\"alive\" has another type"));
    // The float write to a bool parameter was refused, so the default of true still stands. A name
    // that does not exist reads as false.
    EXPECT_TRUE(anim->get_bool("alive"));
    EXPECT_FALSE(anim->get_bool("wakling"));
    EXPECT_EQ(logged.lines().size(), 2u);  // reads stay quiet
}

TEST_F(AnimatorTest, StateLengthCountsTheStateSpeed) {
    struct Case {
        const char* state;
        float length;
    };
    // The run is 1.0 long at a state speed of 2, hence 0.5. The animator's own speed is left out,
    // so setting it to 0 does not alter the result.
    for (const auto& c : std::vector<Case>{{"idle", 1.0f}, {"run", 0.5f}, {"hit", 0.25f}}) {
        SCOPED_TRACE(c.state);
        anim->play(c.state);
        EXPECT_FLOAT_EQ(anim->current_state_length(), c.length);
        anim->set_speed(0.0f);  // a held animator still reports the state's own length
        EXPECT_FLOAT_EQ(anim->current_state_length(), c.length);
        anim->set_speed(1.0f);
    }
    anim->play("run");
    frames(1, 0.25f);
    // A quarter second of real time is half of the run's effective 0.5 seconds.
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0.5f);
}

TEST_F(AnimatorTest, SpriteFramesFollowStateTime) {
    auto& sink = body.add_component<SpriteSink>();
    anim->set_sprite_target(sink.handle(), &write_sprite);
    struct Case {
        const char* state;
        float after;
        const char* sprite;
    };
    // The walk shows 8 frames a second: 0.25 seconds gives index 2, and 0.625 wraps to 0.125 and
    // gives index 1. The attack shows 4 a second: 0.625 gives index 2, past its two frames, so the
    // last one stays.
    const std::vector<Case> cases = {
        {"walk", 0.0f, "walk_0"},   {"walk", 0.25f, "walk_2"},   {"walk", 0.625f, "walk_1"},  // wraps
        {"attack", 0.25f, "atk_1"}, {"attack", 0.625f, "atk_1"},  // holds the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " after " << c.after);
        // Keeps the walk from leaving for idle on the first frame. The attack cases need no such
        // help, as they end before the exit time of 0.75.
        anim->set_bool("walking", true);
        anim->play(c.state);
        // With a time of 0 no frame is stepped at all, so play() itself must write the first
        // sprite.
        if (c.after > 0.0f) frames(1, c.after);
        EXPECT_EQ(sink.sprite, c.sprite);
    }
}

TEST_F(AnimatorTest, DrivesTheObjectsSpriteRendererUnlessToldOtherwise) {
    auto& renderer = body.add_component<engine::SpriteRenderer>();  // added after the animator
    anim->set_bool("walking", true);
    anim->play("walk");
    // An eighth of a second at 8 frames a second moves to the second sprite, which sets the
    // original apart from the copy made below.
    frames(1, 0.125f);
    EXPECT_EQ(renderer.sprite(), "walk_1");
    GameObject& copy = app().scene().instantiate(body);
    auto* copy_anim = copy.get_component<Animator>();
    copy_anim->set_bool("walking", true);
    copy_anim->play("walk");
    // The copy has just begun its walk without a frame step, so it shows the first sprite while
    // the original keeps the second.
    EXPECT_EQ(copy.get_component<engine::SpriteRenderer>()->sprite(), "walk_0");
    EXPECT_EQ(renderer.sprite(), "walk_1");  // the copy drives its own renderer
}

TEST_F(AnimatorTest, ReenablingStartsAfreshLikeAPooledObject) {
    anim->set_bool("alive", false);
    frames(1, tick);
    ASSERT_EQ(anim->current_state_name(), "die");
    body.set_active(false);
    body.set_active(true);
    // Switching the object off and on returns both the state and the parameters to their defaults.
    // If alive stayed false, the reused object would die again on its next frame.
    EXPECT_EQ(anim->current_state_name(), "idle");
    EXPECT_TRUE(anim->get_bool("alive"));

    // With this set, the same switch off and on keeps the current state.
    anim->set_keep_state_on_disable(true);
    anim->set_bool("alive", false);
    frames(1, tick);
    body.set_active(false);
    body.set_active(true);
    EXPECT_EQ(anim->current_state_name(), "die");
}

TEST_F(AnimatorTest, CopiesKeepTheirOwnSpriteTargetAndDropHandlers) {
    auto& sink = body.add_component<SpriteSink>();
    // The target names a sink on the original object. When the object is copied, the copy's
    // animator has to write to the sink beside it and not to this one.
    anim->set_sprite_target(sink.handle(), &write_sprite);
    int handled = 0;
    anim->add_event_handler("swing", [&](const AnimationEventArg&) { ++handled; });
    GameObject& copy = app().scene().instantiate(body);
    auto* copy_anim = copy.get_component<Animator>();
    auto* copy_sink = copy.get_component<SpriteSink>();
    ASSERT_NE(copy_anim, nullptr);
    frames(1, tick);
    copy_anim->play("attack");
    // Both animators run for this frame, but just the copy plays the attack and passes the swing
    // at 0.5. The original is in idle, which has no sprites and no events, so a count of 0 means
    // the copy did not inherit the handler.
    frames(1, 0.5f);
    EXPECT_EQ(copy_sink->sprite, "atk_1");
    EXPECT_NE(sink.sprite, "atk_1");
    EXPECT_EQ(handled, 0);
}

// Controllers built in code are not resolved by a reader; the animator must still
// find their states, parameters and transitions (and keep any-state ones off themselves).
TEST_F(AnimatorTest, ControllerBuiltInCodePlaysWithoutResolving) {
    using namespace engine;
    AnimatorController c;
    c.parameters = {{"dmg", AnimatorParameterKind::trigger, 0.0f},
                    {"walking", AnimatorParameterKind::boolean, 0.0f}};
    // Fills in the name, length and loop flag and leaves the other fields at their defaults.
    auto state = [](const char* name, float length, bool loop) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        return s;
    };
    c.states = {state("idle", 1.0f, true), state("walk", 1.0f, true), state("hit", 0.25f, false)};
    c.states[2].next = "walk";
    // Not the first state in the list, so the start has to be found by name.
    c.default_state = "walk";
    // The star entry works from any state, including the hit itself, where it must not enter
    // again. The trigger is tested with the same mode as a true bool.
    c.transitions = {{"*", "hit", {{"dmg", ConditionMode::when_true, 0.0f}}},
                     {"walk", "idle", {{"walking", ConditionMode::when_false, 0.0f}}},
                     {"idle", "walk", {{"walking", ConditionMode::when_true, 0.0f}}}};
    GameObject& obj = make("built");
    auto& a = obj.add_component<Animator>(std::make_shared<const AnimatorController>(c));
    // Set before the first frame because the parameter defaults to false, and the walk would
    // otherwise leave for idle at once.
    a.set_bool("walking", true);
    frames(1, tick);
    EXPECT_EQ(a.current_state_name(), "walk");
    a.set_trigger("dmg");
    frames(1, tick);
    EXPECT_EQ(a.current_state_name(), "hit");
    EXPECT_FALSE(a.get_trigger("dmg"));
    // The hit lasts four ticks and the frame that entered it has used one, so five more carry it
    // past its end and into the walk.
    frames(5, tick);  // the hit ends into its next state
    EXPECT_EQ(a.current_state_name(), "walk");
    a.set_bool("walking", false);
    frames(1, tick);
    EXPECT_EQ(a.current_state_name(), "idle");
}

}  // namespace
