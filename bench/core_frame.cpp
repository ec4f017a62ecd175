// Cost of one frame of the engine core with a battle-sized crowd.

#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"

namespace {

struct Walker : engine::Component {
    engine::Vec3 velocity{1.0f, 0.5f, 0.0f};
    void update() override { transform().translate(velocity * time().delta_time()); }
};

// The coroutine never finishes; the wait is what hands control back to the engine, and without it
// the loop would hang the frame. At 1/60 s a step, 0.25 s is about 15 frames, so on most frames a
// pulse is merely waiting.
struct Pulse : engine::Component {
    int beats = 0;
    void start() override { start_routine(beat()); }
    engine::Routine beat() {
        while (true) {
            ++beats;
            co_await engine::wait_seconds(0.25f);
        }
    }
};

void BM_FrameWithCrowd(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject& field = eng.scene().create_object("field");
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& m = eng.scene().create_object("monster", &field);
        m.add_component<Walker>();
        m.add_component<Pulse>();
        // Every odd object is parked, so 1000 objects mean 500 active ones, though the item count
        // below includes both.
        if (i % 2) m.set_active(false);  // pooled, parked
    }
    eng.step(1.0f / 60.0f);
    for (auto _ : state) eng.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithCrowd)->Arg(1000)->Arg(4000);

// The engine is never stepped here, so this is the cost of switching an object on and off alone.
void BM_PoolCycle(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject& pool = eng.scene().create_object("pool");
    for (int i = 0; i < 512; ++i) {
        engine::GameObject& b = eng.scene().create_object("bullet", &pool);
        b.add_component<Walker>();
        b.set_active(false);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::GameObject& b = pool.child(next);
        b.set_active(true);
        b.set_active(false);
        // Goes round all 512 bullets instead of reusing a single one.
        next = (next + 1) % pool.child_count();
    }
}
BENCHMARK(BM_PoolCycle);

}  // namespace
