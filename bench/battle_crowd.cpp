// The full battle frame with a chasing crowd, next to bare Box2D stepping the same bodies.

#include <benchmark/benchmark.h>

#include "battle/crowd_bench.hpp"

namespace {

void BM_BattleCrowdFrame(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) bench.step_frame();
}
BENCHMARK(BM_BattleCrowdFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// The robot carrying every weapon chipset at its top level and three drones, the crowd under fire.
void BM_BattleCrowdFrameAllWeapons(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)), false, true);
    for (int i = 0; i < 1000; ++i) bench.step_frame();  // the weapons start, the turrets pile up
    for (auto _ : state) bench.step_frame();
}
BENCHMARK(BM_BattleCrowdFrameAllWeapons)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_BareCrowdStep(benchmark::State& state) {
    chipstorm::CrowdBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) bench.step_bare();
}
BENCHMARK(BM_BareCrowdStep)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
