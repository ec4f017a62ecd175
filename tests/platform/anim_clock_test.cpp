// The update pass moves an animator's time on by itself between the moments it has work;
// these runs compare it, frame by frame, with an animator whose update runs every frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim_test_util.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/update_clock.hpp"

namespace {

using anim_test::SpriteSink;
using anim_test::write_sprite;
using engine::AnimationEventArg;
using engine::Animator;
using engine::GameObject;

// Each state gives the animator a different reason to act or to wait. The walk loop has events at
// its start, in the middle and near its end. The attack's last event lies past the time of its
// exit transition, and "charge" can only leave once "ready" is set. "still" has speed 0, so
// nothing inside the state ever comes due and only a condition can end it.
const char* const controller_json = R"({
  "parameters": [
    {"name": "walking", "type": "bool"},
    {"name": "dmg", "type": "trigger"},
    {"name": "ready", "type": "bool"}
  ],
  "states": [
    {"name": "idle", "length": 1.0, "loop": true, "frames": ["idle_0"]},
    {"name": "walk", "length": 0.5, "loop": true, "frames": ["w0", "w1", "w2", "w3", "w4"], "frame_rate": 9,
     "events": [{"time": 0.0, "handler": "left"}, {"time": 0.2, "handler": "right"},
                {"time": 0.45, "handler": "turn"}]},
    {"name": "hit", "length": 0.3, "next": "idle", "events": [{"time": 0.1, "handler": "ouch"}]},
    {"name": "attack", "length": 0.9, "speed": 1.3, "frames": ["a0", "a1", "a2"], "frame_rate": 4,
     "events": [{"time": 0.4, "handler": "swing"}, {"time": 0.85, "handler": "late"}]},
    {"name": "once", "length": 0.35, "frames": ["o0", "o1"], "frame_rate": 5},
    {"name": "charge", "length": 0.4, "loop": true, "events": [{"time": 0.3, "handler": "hum"}]},
    {"name": "still", "length": 1.0, "loop": true, "speed": 0.0}
  ],
  "transitions": [
    {"from": "*", "to": "hit", "conditions": [{"parameter": "dmg"}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "walking", "mode": "true"}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "walking", "mode": "false"}]},
    {"from": "attack", "to": "idle", "exit_time": 0.8},
    {"from": "charge", "to": "walk", "exit_time": 0.5, "conditions": [{"parameter": "ready", "mode": "true"}]},
    {"from": "still", "to": "idle", "conditions": [{"parameter": "ready", "mode": "true"}]}
  ]
})";

// Parsed on the first call and shared from then on, so both animators of a pair read the same
// const controller and can't differ through their data.
std::shared_ptr<const engine::AnimatorController> controller() {
    static auto c = std::make_shared<const engine::AnimatorController>(
        engine::controller_from_json(engine::Json::parse(controller_json)));
    return c;
}

// The reference: no clock, so the pass calls update() on every frame.
class EveryFrameAnimator : public Animator {
public:
    using Animator::Animator;

protected:
    // The only override. All else is the real Animator, so any difference between the two runs
    // comes from how time is moved on.
    engine::UpdateClock* update_clock() override { return nullptr; }
};

using Journal = std::vector<std::string>;
using Action = std::function<void(Animator&)>;

// Runs the case's actions in its update, ahead of the animator on the same object, so changes
// made during the pass count too.
class Script : public engine::ComponentOf<Script>, public engine::AnimationEventReceiver {
public:
    // Keeps only the pointer, so the map must outlive the component. The cases vector does, since
    // each case's objects are destroyed before the loop moves on.
    explicit Script(const std::map<int, Action>* at) : at_(at) {}
    void update() override {
        // The counter goes up on every update, with or without an action, so key 0 means this
        // component's first update. The count goes on while the animator is disabled, which lets a
        // later action enable it again.
        if (auto it = at_->find(frame_++); it != at_->end() && anim) it->second(*anim);
    }
    void on_animation_event(std::string_view name, const AnimationEventArg&) override {
        // Recorded before the play below, so the journal keeps the order in which events arrived.
        journal.emplace_back(name);
        // An event that plays another state, as game code does.
        if (name == "swing" && anim && anim->get_bool("ready")) anim->play("walk");
    }
    // Null until make_rig sets it, once both components exist; the uses above check for that.
    Animator* anim = nullptr;
    // Names of all events received so far, in order, never cleared during a case.
    Journal journal;

private:
    // Not owned; points into the running case.
    const std::map<int, Action>* at_;
    int frame_ = 0;
};

// Plain pointers to components that belong to the game object; they dangle once that object is
// destroyed.
struct Rig {
    Script* script = nullptr;
    Animator* anim = nullptr;
    SpriteSink* sink = nullptr;
};

// The order matters: Script is added first so that its actions run before the animator's update in
// the same pass. A is the animator type under test, and the rest of the rig is the same for both.
template <class A>
Rig make_rig(GameObject& o, const std::map<int, Action>& at) {
    Rig r;
    r.script = &o.add_component<Script>(&at);
    r.anim = &o.add_component<A>(controller());
    r.sink = &o.add_component<SpriteSink>();
    // write_sprite casts its component to SpriteSink without a check, so the handle passed along
    // with it must be a SpriteSink's.
    r.anim->set_sprite_target(r.sink->handle(), &write_sprite);
    r.script->anim = r.anim;
    return r;
}

// One scripted run, played on both rigs. frame_steps must not be empty, because the frame index is
// taken modulo its size.
struct Case {
    const char* name;
    std::map<int, Action> at;        // frame -> change made during that frame's update pass
    std::vector<float> frame_steps;  // repeated for every frame of the run
};

// The lambdas made by these three helpers keep the bare pointer, so the names passed in must live
// as long as the case; string literals do.
Action play(const char* state) {
    return [state](Animator& a) { a.play(state); };
}
Action set_bool(const char* name, bool v) {
    return [name, v](Animator& a) { a.set_bool(name, v); };
}
Action trigger(const char* name) {
    return [name](Animator& a) { a.set_trigger(name); };
}

class AnimatorClock : public ::testing::Test, public anim_test::SceneFixture {};

// Runs each case on a clocked and a plain animator side by side in one scene and wants the same
// state, time, sprite and events after every frame.
TEST_F(AnimatorClock, MovesOnLikeAnUpdateEveryFrame) {
    const float f60 = 1.0f / 60.0f;
    // At 60 frames a second the 150 frames last 2.5 s, or five walk loops of 0.5 s. The change
    // frames are picked against the state lengths: a hit of 0.3 s takes 18 frames, so the trigger
    // at 23 lands inside the hit begun at 20. "once" ends after 0.35 s, about frame 21, and then
    // has to hold until the trigger at 100.
    const std::vector<Case> cases = {
        {"a walk cycle", {{0, set_bool("walking", true)}}, {f60}},
        {"an attack left at its exit time", {{0, play("attack")}}, {f60}},
        {"an event that plays another state", {{0, set_bool("ready", true)}, {1, play("attack")}}, {f60}},
        {"hits mid-walk, one while still hit",
         {{0, set_bool("walking", true)}, {20, trigger("dmg")}, {23, trigger("dmg")}, {90, trigger("dmg")}},
         {f60}},
        {"a value set, set back and set again",
         {{0, set_bool("walking", true)},
          {40, set_bool("walking", false)},
          {41, set_bool("walking", true)},
          {42, set_bool("walking", true)},
          {70, set_bool("walking", false)}},
         {f60}},
        {"speed held, raised, lowered",
         {{0, set_bool("walking", true)},
          {25, [](Animator& a) { a.set_speed(0.0f); }},
          {50, [](Animator& a) { a.set_speed(1.75f); }},
          {90, [](Animator& a) { a.set_speed(0.3f); }}},
         {f60}},
        {"switched off and on",
         {{0, set_bool("walking", true)},
          {30, [](Animator& a) { a.set_enabled(false); }},
          {45, [](Animator& a) { a.set_enabled(true); }},
          {60, set_bool("walking", true)},
          {80, [](Animator& a) { a.set_keep_state_on_disable(true); }},
          {81, [](Animator& a) { a.set_enabled(false); }},
          {95, [](Animator& a) { a.set_enabled(true); }}},
         {f60}},
        {"unscaled under time scale 0",
         {{0, set_bool("walking", true)},
          {5, [](Animator& a) { a.time().set_time_scale(0.0f); }},
          {20, [](Animator& a) { a.set_update_mode(engine::AnimatorUpdateMode::unscaled); }},
          {100, [](Animator& a) { a.time().set_time_scale(1.0f); }}},
         {f60}},
        {"frame lengths of every size",
         {{0, set_bool("walking", true)}, {60, play("attack")}},
         {0.013f, 0.0211f, f60, 0.37f, 0.0049f}},
        {"a finished state holds its end until a trigger", {{0, play("once")}, {100, trigger("dmg")}}, {f60}},
        {"a looping exit that waits for its condition",
         {{0, play("charge")}, {50, set_bool("ready", true)}},
         {f60}},
        {"a still state until a condition", {{0, play("still")}, {30, set_bool("ready", true)}}, {f60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& clocked_obj = make("clocked");
        GameObject& plain_obj = make("plain");
        const Rig clocked = make_rig<Animator>(clocked_obj, c.at);
        const Rig plain = make_rig<EveryFrameAnimator>(plain_obj, c.at);
        for (int i = 0; i < 150; ++i) {
            // Steps repeat in turn: with five of them, frame 7 uses index 2. Both objects are
            // stepped by the same call, so they see the same delta times.
            frames(1, c.frame_steps[static_cast<std::size_t>(i) % c.frame_steps.size()]);
            SCOPED_TRACE(testing::Message() << "frame " << i);
            // Fatal checks, since after a first mismatch the later frames would only repeat it.
            ASSERT_EQ(clocked.anim->current_state_name(), plain.anim->current_state_name());
            // Exact float equality on purpose: time moved on by the clock must round just as it
            // does when added up by update(), or a long run would drift apart.
            ASSERT_EQ(clocked.anim->normalized_time(), plain.anim->normalized_time());
            ASSERT_EQ(clocked.sink->sprite, plain.sink->sprite);
            // Compares the whole journal each frame, so an event that comes one frame early or
            // late fails even if the final lists would agree.
            ASSERT_EQ(clocked.script->journal, plain.script->journal);
        }
        // The cases share one app, so the time scale and both objects are cleared away before the
        // next case starts.
        app().time().set_time_scale(1.0f);
        app().scene().destroy_immediate(clocked_obj);
        app().scene().destroy_immediate(plain_obj);
    }
}

TEST_F(AnimatorClock, StandsStillOnceItsObjectIsDestroyed) {
    GameObject& o = make();
    auto& anim = o.add_component<Animator>(controller());
    anim.set_bool("walking", true);
    // Three frames make 0.1875 s, well short of the walk's 0.5 s loop, so the time read next can't
    // have wrapped back to 0.
    frames(3, 1.0f / 16.0f);
    const float before = anim.normalized_time();
    ASSERT_GT(before, 0.0f);
    app().scene().destroy(o);  // removed at the end of the frame; no update until then
    // Runs the update pass alone, without the end of the frame, so the object still exists and the
    // reference can still be read.
    app().scene().update_pass();
    EXPECT_EQ(anim.normalized_time(), before);
}

}  // namespace
