#pragma once
// Frame times collected over a session, summarised as the median and the slow tail.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        double median_ms = 0, p95_ms = 0, p99_ms = 0, worst_ms = 0;
    };

    void add(double seconds) { samples_.push_back(seconds); }
    void clear() { samples_.clear(); }
    [[nodiscard]] std::size_t count() const { return samples_.size(); }
    // Nearest-rank percentiles: p95 is the time 95 % of the frames did not exceed.
    [[nodiscard]] Summary summary() const;
    // "1200 frames: median 8.1 ms, p95 9.4 ms, p99 12.0 ms, worst 30.2 ms"
    [[nodiscard]] static std::string describe(const Summary& s);

private:
    std::vector<double> samples_;
};

}  // namespace engine
