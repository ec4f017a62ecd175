// One save of the player record to the SQLite store, the record changing every time as the game
// changes it (a save of the same bytes would measure nothing).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "data/data_json.hpp"
#include "data/player_data.hpp"
#include "platform/base/save_store.hpp"

namespace {

void BM_SaveChangingRecord(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("chipstorm_bench_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    auto store = engine::open_sqlite_store(dir / "save.sqlite");
    chipstorm::PlayerData record;
    std::mt19937 pick(7);
    for (auto _ : state) {
        record.datachip += 1 + pick() % 50;
        record.chipset_cnt[pick() % record.chipset_cnt.size()] += 1;
        record.player1_data.exp += 3;
        benchmark::DoNotOptimize(store->save("KRVLive", chipstorm::write_json_text(record)));
    }
    std::error_code ec;
    auto wal = dir / "save.sqlite-wal";
    state.counters["wal_kib"] = static_cast<double>(std::filesystem::file_size(wal, ec)) / 1024.0;
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveChangingRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
