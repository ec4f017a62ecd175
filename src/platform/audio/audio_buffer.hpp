#pragma once
// Mono PCM in floats within [-1, 1], as every synthesised clip and track is kept.

#include <cstddef>
#include <vector>

namespace engine {

inline constexpr int k_sample_rate = 44100;

struct AudioBuffer {
    int sample_rate = k_sample_rate;
    std::vector<float> samples;
    // Plays from the last sample straight back to the first without a click.
    bool loop = false;

    [[nodiscard]] std::size_t size() const { return samples.size(); }
    [[nodiscard]] double seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
    [[nodiscard]] float peak() const;
};

}  // namespace engine
