#pragma once
// Seconds since the process was launched, and the moment the game says it is ready for the
// player (its first interactive frame), for the start-up figures of --frame-stats.

#include <optional>

namespace engine {

// Since the kernel started the process (Linux, to its 10 ms tick), so loading the program and its
// libraries counts; elsewhere since the engine's code was first initialised.
[[nodiscard]] double seconds_since_launch();

// The game calls this when the player can first act; only the first call counts.
void report_ready();
[[nodiscard]] std::optional<double> ready_seconds();

}  // namespace engine
