/*
 * Builds the ready-made tweens. Each function wraps a way to read and write a value in a track
 * bound to an object, then adds it to the TweenSystem of that object's scene, creating the system
 * if needed. The value is neither read nor written at that point; this begins when the system
 * steps the tween and its delay has passed.
 */
#include "platform/anim/tweens.hpp"

#include "platform/anim/tween_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace engine {
namespace {

// The track holds a handle to the object; its lambdas only run while that is alive.
TweenHandle add_vec3(GameObject& obj, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), Vec3 to,
                     float duration) {
    Transform* t = &obj.transform();
    // The member pointers choose the property, so position, local position and scale share this
    // code.
    auto track = make_vec3_track(
        obj.handle(), [t, get] { return (t->*get)(); }, [t, set](Vec3 v) { (t->*set)(v); }, to);
    return TweenSystem::of(obj.scene()).add(obj, std::move(track), duration);
}

// Returns a reference into v, so the same helper serves for reading and for assigning. v must
// outlive the result.
float& axis_of(Vec3& v, Axis a) {
    return a == Axis::x ? v.x : (a == Axis::y ? v.y : v.z);
}

}  // namespace

TweenHandle tween_position(GameObject& obj, Vec3 target, float duration) {
    return add_vec3(obj, &Transform::position, &Transform::set_position, target, duration);
}

TweenHandle tween_local_position(GameObject& obj, Vec3 target, float duration) {
    return add_vec3(obj, &Transform::local_position, &Transform::set_local_position, target, duration);
}

TweenHandle tween_scale(GameObject& obj, Vec3 target, float duration) {
    return add_vec3(obj, &Transform::local_scale, &Transform::set_local_scale, target, duration);
}

TweenHandle tween_local_axis(GameObject& obj, Axis axis, float target, float duration) {
    Transform* t = &obj.transform();
    auto getter = [t, axis] {
        Vec3 p = t->local_position();
        return axis_of(p, axis);
    };
    // Reads the position afresh on each step and replaces one coordinate, so tweens on different
    // axes of one object can run together. With the position at (1, 2, 3), writing 5 to y gives
    // (1, 5, 3).
    auto setter = [t, axis](float v) {
        Vec3 p = t->local_position();
        axis_of(p, axis) = v;
        t->set_local_position(p);
    };
    auto track = make_float_track(obj.handle(), getter, setter, std::nullopt, target);
    return TweenSystem::of(obj.scene()).add(obj, std::move(track), duration);
}

TweenHandle tween_float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                        float to, float duration) {
    // With no fixed start, the getter runs after the delay and picks up changes made in the
    // meantime.
    auto track = make_float_track(owner.handle(), std::move(getter), std::move(setter), std::nullopt, to);
    return TweenSystem::of(owner.scene()).add(owner, std::move(track), duration);
}

TweenHandle tween_float(GameObject& owner, float from, float to, std::function<void(float)> setter,
                        float duration) {
    // The null getter is never called, because from is given.
    auto track = make_float_track(owner.handle(), nullptr, std::move(setter), from, to);
    return TweenSystem::of(owner.scene()).add(owner, std::move(track), duration);
}

void kill_tweens(GameObject& obj, bool complete) {
    // Looks the system up directly instead of through of(), so killing tweens doesn't create one
    // in a scene that has none.
    if (auto* s = obj.scene().system<TweenSystem>()) s->kill_all(obj, complete);
}

}  // namespace engine
