#pragma once
// Measurements shared by the audio tests.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace audio_test {

inline int rising_crossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

// Largest jump between neighbouring samples inside the buffer.
inline float largest_step(const std::vector<float>& s) {
    float m = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

// The jump a loop makes from its last sample back to its first.
inline float wrap_step(const std::vector<float>& s) {
    return s.empty() ? 0.0f : std::abs(s.front() - s.back());
}

inline bool within_unit(const std::vector<float>& s) {
    return std::all_of(s.begin(), s.end(), [](float v) { return v >= -1.0f && v <= 1.0f; });
}

}  // namespace audio_test
