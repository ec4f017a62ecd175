#include "platform/base/random.hpp"

#include <algorithm>

namespace engine {

// Both ranges are derived from the raw engine output rather than the standard
// distributions, whose results differ between library implementations.

int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift with rejection: unbiased and the same on every build.
    const std::uint64_t threshold = (0 - span) % span;
    while (true) {
        const unsigned __int128 product = static_cast<unsigned __int128>(gen_()) * span;
        if (static_cast<std::uint64_t>(product) >= threshold) {
            return static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
        }
    }
}

float Random::range(float min, float max) {
    // 24 bits so that both 0 and 1 are reachable exactly.
    constexpr std::uint64_t steps = (std::uint64_t{1} << 24) - 1;
    const double unit = static_cast<double>(gen_() >> 40) / static_cast<double>(steps);
    const float value = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

Random& random() {
    static Random source;
    return source;
}

}  // namespace engine
