/*
 * Measures the time since launch and remembers the first moment the game reported itself ready. On
 * Linux it subtracts the process's start from the present time, both counted from boot. Whenever
 * either reading fails, or on other systems, it falls back to a steady clock started during static
 * initialisation.
 */
#include "platform/core/launch_clock.hpp"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point initialised_at = Clock::now();
std::optional<double> ready;

#if defined(__linux__)
// Field 22 of /proc/self/stat: the start in clock ticks after boot. The command name (field 2)
// may hold spaces and brackets, so the fields are counted from its closing bracket.
std::optional<double> launched_after_boot() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The last bracket is searched for because the name itself may contain one.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The first word after the bracket is field 3, so the loop ends with field 22 in hand.
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return std::nullopt;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return std::nullopt;
    try {
        // At 100 ticks a second, 12345 ticks give 123.45 s. stoull throws on text that is no
        // number.
        return static_cast<double>(std::stoull(field)) / static_cast<double>(ticks);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> boot_seconds() {
    timespec now{};
    // This clock also counts time spent suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
#endif

}  // namespace

double seconds_since_launch() {
#if defined(__linux__)
    const auto start = launched_after_boot();
    const auto now = boot_seconds();
    if (start && now && *now >= *start) return *now - *start;
#endif
    return std::chrono::duration<double>(Clock::now() - initialised_at).count();
}

void report_ready() {
    // Later calls keep the first value.
    if (!ready) ready = seconds_since_launch();
}

std::optional<double> ready_seconds() {
    return ready;
}

}  // namespace engine
