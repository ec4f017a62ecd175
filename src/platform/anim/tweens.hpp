#pragma once
// Tweens of an object's transform and of any float, run by the scene's
// TweenSystem. Each ends silently when its object is destroyed. Durations are
// seconds (or units per second after .speed_based()).

#include <functional>

#include "platform/anim/tween_handle.hpp"
#include "platform/core/math.hpp"

namespace engine {

class GameObject;

enum class Axis { x, y, z };

// World position.
TweenHandle tween_position(GameObject& obj, Vec3 target, float duration);
TweenHandle tween_local_position(GameObject& obj, Vec3 target, float duration);
// One axis of the local position; the other two stay free for other code.
TweenHandle tween_local_axis(GameObject& obj, Axis axis, float target, float duration);
// Local scale.
TweenHandle tween_scale(GameObject& obj, Vec3 target, float duration);
// Anything else (audio volume, a material property); it lives as long as owner.
// The start value is read through getter when the tween starts.
TweenHandle tween_float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                        float to, float duration);
TweenHandle tween_float(GameObject& owner, float from, float to, std::function<void(float)> setter,
                        float duration);

// Ends every tween started on obj; with complete, each jumps to its end and calls back.
void kill_tweens(GameObject& obj, bool complete = false);

}  // namespace engine
