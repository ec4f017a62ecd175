// Cost of a frame of animators and tweens for a battle-sized crowd.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/animator.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/engine.hpp"

namespace {

// The shape of a monster's controller: any-state death and hit, a walk cycle
// with footstep events, a few skill states left by exit time.
std::shared_ptr<const engine::AnimatorController> monster_controller() {
    using namespace engine;
    AnimatorController c;
    // "alive" and "walking" start true so that neither the death transition nor the one from walk
    // to idle applies at once.
    c.parameters = {{"alive", AnimatorParameterKind::boolean, 1.0f},
                    {"dmg", AnimatorParameterKind::trigger, 0.0f},
                    {"atk", AnimatorParameterKind::trigger, 0.0f},
                    {"walking", AnimatorParameterKind::boolean, 1.0f},
                    {"charge_ready", AnimatorParameterKind::boolean, 0.0f}};
    auto state = [](const char* name, float length, bool loop = false) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        return s;
    };
    AnimatorState walk = state("walk", 0.6f, true);
    walk.frames.sprites = {"m_0", "m_1", "m_2", "m_3"};
    walk.events = {{0.0f, "step", {}}, {0.3f, "step", {}}};
    c.states = {walk,
                state("idle", 1.0f, true),
                state("hit", 0.25f),
                state("atk", 0.5f),
                state("charge", 1.0f, true),
                state("die", 0.6f)};
    // Index 2 is "hit", so this line depends on the order of the list above. The table below gives
    // "hit" no way back to "walk"; it is named here instead.
    c.states[2].next = "walk";
    c.default_state = "walk";
    auto when = [](const char* p, ConditionMode m = ConditionMode::when_true) {
        return std::vector<AnimatorCondition>{{p, m, 0.0f}};
    };
    // "*" stands for any state. Only "atk" to "walk" has no condition and relies on its exit time.
    // The benchmark below sets no parameter but "dmg", so the crowd moves between "walk" and
    // "hit".
    c.transitions = {{"*", "die", when("alive", ConditionMode::when_false)},
                     {"*", "hit", when("dmg")},
                     {"walk", "atk", when("atk")},
                     {"walk", "charge", when("charge_ready")},
                     {"charge", "walk", when("charge_ready", ConditionMode::when_false)},
                     {"atk", "walk", {}, true, 1.0f},
                     {"walk", "idle", when("walking", ConditionMode::when_false)},
                     {"idle", "walk", when("walking")}};
    // Has to happen before the controller is moved into a const object, which all the animators
    // then share.
    c.resolve();
    return std::make_shared<const AnimatorController>(std::move(c));
}

// Times the setting of triggers together with the engine step; building the crowd stays outside
// the loop.
void BM_AnimatorCrowd(benchmark::State& state) {
    engine::Engine eng;
    auto controller = monster_controller();
    std::vector<engine::Animator*> anims;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& m = eng.scene().create_object("monster");
        anims.push_back(&m.add_component<engine::Animator>(controller));
        // The empty handler gives the footstep events a receiver, so their delivery is part of the
        // measured frame.
        anims.back()->add_event_handler("step", [](const engine::AnimationEventArg&) {});
    }
    // One untimed step keeps first-frame work out of the results.
    eng.step(1.0f / 60.0f);
    // Shifts which animators are hit: frame 0 triggers 0, 7, 14 and so on, frame 1 triggers 1, 8,
    // 15. Each one is hit every seventh frame, 71 or 72 of 500 at a time.
    int frame = 0;
    for (auto _ : state) {
        // Some hits every frame, as in a busy wave.
        for (std::size_t i = static_cast<std::size_t>(frame % 7); i < anims.size(); i += 7)
            anims[i]->set_trigger("dmg");
        eng.step(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorCrowd)->Arg(500)->Arg(2000);

void BM_TweenCrowd(benchmark::State& state) {
    engine::Engine eng;
    std::vector<engine::GameObject*> objs;
    for (int i = 0; i < state.range(0); ++i) objs.push_back(&eng.scene().create_object("medikit"));
    for (auto _ : state) {
        // Creating the tweens is left out of the timing, so only the steps that run them count.
        state.PauseTiming();
        for (auto* o : objs)
            engine::tween_position(*o, {3.0f, 4.0f, 0.0f}, 0.5f).ease(engine::Ease::out_back);
        state.ResumeTiming();
        // A tween of 0.5 s takes 30 steps of 1/60 s; the 31st absorbs float rounding, so that no
        // tween is left over for the next round.
        for (int f = 0; f < 31; ++f) eng.step(1.0f / 60.0f);  // runs every tween to its end
    }
    // An item here is a whole tween, not one tween for one frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenCrowd)->Arg(1000);

}  // namespace
