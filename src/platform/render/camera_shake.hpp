#pragma once
// A decaying random camera offset. It draws from its own seeded generator so
// that a shake never shifts the game's random sequence (a seeded run must
// repeat whether or not the robot got hit on screen).

#include <cstdint>

#include "platform/base/random.hpp"
#include "platform/core/math.hpp"

namespace engine {

class CameraShake {
public:
    explicit CameraShake(std::uint64_t seed = 0x5eedcafe) : random_(seed) {}

    // Amplitude starts at intensity x units_per_intensity and falls linearly to zero
    // over duration. A weaker shake during a stronger one is ignored.
    void start(float intensity, float duration);
    void advance(float dt);
    void stop();

    [[nodiscard]] Vec2 offset() const { return offset_; }
    [[nodiscard]] bool active() const { return remaining_ > 0.0f; }
    // The current amplitude in world units.
    [[nodiscard]] float amplitude() const;

    // World units of offset per unit of intensity (intensity 5 moves a tenth of a unit by default).
    [[nodiscard]] float units_per_intensity() const { return units_per_intensity_; }
    void set_units_per_intensity(float units) { units_per_intensity_ = units; }

private:
    Random random_;
    float units_per_intensity_ = 0.02f;
    float intensity_ = 0.0f;
    float duration_ = 0.0f;
    float remaining_ = 0.0f;
    Vec2 offset_;
};

}  // namespace engine
