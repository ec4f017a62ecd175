/*
 * Turns the collected frame times, in seconds, into millisecond percentiles and a one-line text.
 */
#include "platform/core/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = samples_.size();
    if (samples_.empty()) return s;
    // Sorts a copy, leaving the samples in the order they came.
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    auto rank = [&](double p) {
        const auto n = static_cast<double>(sorted.size());
        // With 10 samples, p = 0.95 gives ceil(9.5) = 10, so index 9, the slowest. The lower bound
        // of 1 keeps the subtraction from wrapping.
        const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(p * n))) - 1;
        return sorted[std::min(i, sorted.size() - 1)] * 1000.0;
    };
    s.median_ms = rank(0.5);
    s.p95_ms = rank(0.95);
    s.p99_ms = rank(0.99);
    s.worst_ms = sorted.back() * 1000.0;
    return s;
}

std::string FrameStats::describe(const Summary& s) {
    char text[160];
    std::snprintf(text, sizeof text, "%zu frames: median %.1f ms, p95 %.1f ms, p99 %.1f ms, worst %.1f ms",
                  s.frames, s.median_ms, s.p95_ms, s.p99_ms, s.worst_ms);
    return text;
}

}  // namespace engine
