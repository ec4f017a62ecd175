/*
 * Keeps a single shake going: start arms it, advance counts it down and draws a fresh offset
 * within the current amplitude, and stop zeroes the offset.
 */
#include "platform/render/camera_shake.hpp"

namespace engine {

float CameraShake::amplitude() const {
    if (remaining_ <= 0.0f || duration_ <= 0.0f) return 0.0f;
    return intensity_ * units_per_intensity_ * (remaining_ / duration_);
}

void CameraShake::start(float intensity, float duration) {
    if (intensity <= 0.0f || duration <= 0.0f) return;
    // Compared with the decayed amplitude: halfway through a 5, a new 2 is dropped but a 3 takes
    // over.
    if (intensity * units_per_intensity_ < amplitude()) return;
    intensity_ = intensity;
    duration_ = duration;
    remaining_ = duration;
}

void CameraShake::advance(float dt) {
    if (remaining_ <= 0.0f) return;
    remaining_ -= dt;
    if (remaining_ <= 0.0f) {
        stop();
        return;
    }
    float a = amplitude();
    offset_ = {random_.range(-a, a), random_.range(-a, a)};
}

void CameraShake::stop() {
    remaining_ = 0.0f;
    offset_ = Vec2::zero();
}

}  // namespace engine
