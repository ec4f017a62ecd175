#pragma once
// Seedable uniform random numbers. Integer ranges exclude the upper bound,
// float ranges include both bounds.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void seed(std::uint64_t seed) { gen_.seed(seed); }
    // [min, max); returns min when max <= min.
    int range(int min, int max);
    // [min, max] inclusive.
    float range(float min, float max);
    // [0, 1] inclusive.
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

// The one source that game code draws from, so that a seeded run repeats exactly.
Random& random();

}  // namespace engine
