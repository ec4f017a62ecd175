#pragma once
// Whole runs of the real game scene without a window: start-up, the lobby's own
// buttons, the bot in battle, the results, back to the lobby, N runs on one
// record. One line per run; the same seed gives the same lines but wall time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class PrefabLibrary;
}

namespace chipstorm {

struct LoopPlayOptions {
    int runs = 1;
    std::uint64_t seed = 1;
    // The record's folder; empty: a fresh one, removed afterwards.
    std::optional<std::filesystem::path> data;
    std::filesystem::path resources;  // empty: the default resources
    float max_run_minutes = 40;       // a longer run is abandoned and reported as "timeout"
    engine::PrefabLibrary* prefabs = nullptr;
};

struct LoopRunLine {
    int run = 0;
    int chapter = 0;
    std::string mode;    // "normal" or "epic"
    std::string result;  // "clear", "defeat", "timeout", or "no_battery" (no run could start)
    int waves = 0;
    int level = 0;
    double minutes = 0;  // battle time
    int datachips = 0;   // paid by the result
    int rubies = 0;
    int revives = 0;
    int latest_chapter = 0;  // the record's progress after the run
    int latest_best_wave = 0;
    int battery = 0;
    double wall_seconds = 0;

    [[nodiscard]] std::string to_json() const;
};

// Calls m_line after every run; returns the process exit code (0, or 1 when stuck).
int run_loop(const LoopPlayOptions& m_options, const std::function<void(const LoopRunLine&)>& m_line);

}  // namespace chipstorm
