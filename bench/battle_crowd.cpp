// The full battle frame with a chasing crowd on the game's templates, next to the bare Box2D
// twin of its world stepping the same bodies.

#include <benchmark/benchmark.h>

#include "battle/crowd_bench.hpp"

namespace {

void crowd_sizes(benchmark::internal::Benchmark* m_b) {
    // A fixed stretch of the crowd's life (a long run would outlast the battle's own timers).
    m_b->Arg(250)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Iterations(200);
}

// Both halves of one lockstep: the battle frame, then its twin's step (untimed).
void BM_BattleCrowdFrame(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.step_frame();
        state.PauseTiming();
        bench.step_bare();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleCrowdFrame)->Apply(crowd_sizes);

// The robot carrying every weapon chipset at its top level and three drones, the crowd under fire.
void BM_BattleCrowdFrameAllWeapons(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)), {.weapons = true});
    for (int i = 0; i < 1000; ++i) {  // the weapons start, the turrets pile up
        bench.step_frame();
        bench.step_bare();
    }
    for (auto _ : state) {
        bench.step_frame();
        state.PauseTiming();
        bench.step_bare();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleCrowdFrameAllWeapons)->Apply(crowd_sizes);

void BM_BareCrowdStep(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.step_frame();
        state.ResumeTiming();
        bench.step_bare();
    }
}
BENCHMARK(BM_BareCrowdStep)->Apply(crowd_sizes);

}  // namespace
