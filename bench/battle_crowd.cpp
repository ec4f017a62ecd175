// The full battle frame with a chasing crowd on the game's templates, next to the bare Box2D
// twin of its world stepping the same bodies.

#include <benchmark/benchmark.h>

#include "battle/crowd_bench.hpp"
#include "platform/base/huge_pages.hpp"

namespace {

// As the game and the CLI do first thing.
const bool huge_pages = engine::back_heap_with_huge_pages();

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

// Each of the spawner's two crowd walks alone, monsters with skills, after a battle frame and
// its twin's step have pushed the crowd out of the caches as the game's frame does.
template <void (chipstorm::CrowdBench::*walk)()>
void BM_CrowdWalk(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)), {.skills = true});
    for (auto _ : state) {
        state.PauseTiming();
        bench.step_frame();
        bench.step_bare();
        state.ResumeTiming();
        (bench.*walk)();
    }
}
BENCHMARK(BM_CrowdWalk<&chipstorm::CrowdBench::walk_crowd_late>)
    ->Name("BM_CrowdLateWalk")
    ->Apply(crowd_sizes);
BENCHMARK(BM_CrowdWalk<&chipstorm::CrowdBench::walk_crowd_physics>)
    ->Name("BM_CrowdPhysicsWalk")
    ->Apply(crowd_sizes);

}  // namespace
