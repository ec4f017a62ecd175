#pragma once
// What a tween moves: a value read once when the tween starts and written on
// every step. Tracks are bound to an object and count as gone once it is
// destroyed (or scheduled for it), so the tween ends without touching it.

#include <functional>
#include <memory>
#include <optional>

#include "platform/anim/ease.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    // The bound object exists and is not being destroyed.
    [[nodiscard]] virtual bool alive() const = 0;
    // Reads the start value and builds the curve; returns the distance to travel.
    virtual float begin(Ease ease) = 0;
    // Writes the value at progress p in [0, 1] of the eased curve.
    virtual void seek(float p) = 0;
    // Writes the exact end value.
    virtual void finish() = 0;
};

// from: the start value; when empty, getter() is read as the tween starts.
std::unique_ptr<TweenTrack> make_float_track(Handle<GameObject> owner, std::function<float()> getter,
                                             std::function<void(float)> setter, std::optional<float> from,
                                             float to);
std::unique_ptr<TweenTrack> make_vec3_track(Handle<GameObject> owner, std::function<Vec3()> getter,
                                            std::function<void(Vec3)> setter, Vec3 to);

}  // namespace engine
