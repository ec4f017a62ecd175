/*
 * Keeps a local pose and derives the world pose from it through the parent chain. Each cached
 * world value has its own stale flag: setters change local values and call invalidate, and the
 * next read recomputes and calls note_fresh, so that a later change above walks down again. The
 * parent link itself lives in the GameObject.
 */
#include "platform/core/transform.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"

namespace engine {

namespace {
// A scale of almost zero cannot be undone; the axis becomes 0 instead of infinity or NaN.
float safe_div(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
Vec3 divide(Vec3 a, Vec3 b) {
    return {safe_div(a.x, b.x), safe_div(a.y, b.y), safe_div(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
    owner_->set_parent(new_parent ? &new_parent->game_object() : nullptr, keep_world);
}

// Moving a root twice with no read in between walks the subtree once: the second call moves on
// only this version and stops at below_stale_.
void Transform::invalidate() {
    // Descendants the walk below skips are stale already: their versions moved when they went stale.
    if (++version_ == 0) version_ = 1;
    position_stale_ = rotation_stale_ = scale_stale_ = true;
    if (below_stale_) return;
    const std::size_t n = owner_->child_count();
    for (std::size_t i = 0; i < n; ++i) owner_->child(i).transform().invalidate();
    below_stale_ = true;
}

// Starts at the parent, because a read here says nothing about this object's own descendants.
void Transform::note_fresh() const {
    // An ancestor whose descendants are not all stale has no such ancestor above it either.
    for (const Transform* t = parent(); t && t->below_stale_; t = t->parent()) t->below_stale_ = false;
}

void Transform::set_local_euler_angles(Vec3 deg) {
    local_euler_ = deg;
    local_rotation_ = Quat::from_euler(deg);
    invalidate();
}

void Transform::set_local_rotation(Quat q) {
    local_rotation_ = q.normalized();
    local_euler_ = local_rotation_.to_euler();
    invalidate();
}

Vec3 Transform::position() const {
    if (position_stale_) {
        const Transform* p = parent();
        world_position_ = p ? p->transform_point(local_position_) : local_position_;
        position_stale_ = false;
        note_fresh();
    }
    return world_position_;
}

void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    local_position_ = p ? p->inverse_transform_point(world) : world;
    invalidate();
}

Quat Transform::rotation() const {
    if (rotation_stale_) {
        const Transform* p = parent();
        if (!p)
            world_rotation_ = local_rotation_;
        else
            world_rotation_ = unrotated() ? p->rotation() : p->rotation() * local_rotation_;
        rotation_stale_ = false;
        note_fresh();
    }
    return world_rotation_;
}

// World is parent * local, so local is the parent's inverse * world, in that order.
void Transform::set_rotation(Quat q) {
    const Transform* p = parent();
    set_local_rotation(p ? p->rotation().inverse() * q : q);
}

Vec3 Transform::lossy_scale() const {
    if (scale_stale_) {
        const Transform* p = parent();
        world_scale_ = p ? scale(p->lossy_scale(), local_scale_) : local_scale_;
        scale_stale_ = false;
        note_fresh();
    }
    return world_scale_;
}

// Under a parent scale of 2, a world scale of 6 is stored as 3.
void Transform::set_lossy_scale(Vec3 s) {
    const Transform* p = parent();
    local_scale_ = p ? divide(s, p->lossy_scale()) : s;
    invalidate();
}

// Most nodes of a 2D scene neither turn nor scale; skipping the identity maths for them
// gives the same bits and keeps deep hierarchies cheap.
bool Transform::unrotated() const {
    // w needs no test: a unit quaternion with x, y and z at 0 is the identity for either sign of
    // w.
    return local_rotation_.x == 0.0f && local_rotation_.y == 0.0f && local_rotation_.z == 0.0f;
}

// Scales, rotates, then translates at each level, from local values, so stale caches do not
// matter. With scale 2, 90 degrees about z and position (1, 0, 0), the point (1, 0, 0) becomes (2,
// 0, 0), (0, 2, 0), then (1, 2, 0).
Vec3 Transform::transform_point(Vec3 local) const {
    const bool plain = unrotated() && local_scale_ == Vec3::one();
    Vec3 in_parent = local_position_ + (plain ? local : local_rotation_.rotate(scale(local_scale_, local)));
    const Transform* p = parent();
    return p ? p->transform_point(in_parent) : in_parent;
}

// Undoes transform_point in reverse: the ancestors first, then translation, rotation and scale.
Vec3 Transform::inverse_transform_point(Vec3 world) const {
    const Transform* p = parent();
    Vec3 in_parent = p ? p->inverse_transform_point(world) : world;
    if (unrotated() && local_scale_ == Vec3::one()) return in_parent - local_position_;
    return divide(local_rotation_.inverse().rotate(in_parent - local_position_), local_scale_);
}

void Transform::rotate(Vec3 euler_delta) {
    // The common 2D case stays exact and keeps the angle unwrapped.
    if (local_euler_.x == 0.0f && local_euler_.y == 0.0f && euler_delta.x == 0.0f && euler_delta.y == 0.0f) {
        // 350 plus 20 is kept as 370 here, not 10.
        set_local_euler_angles({0.0f, 0.0f, local_euler_.z + euler_delta.z});
        return;
    }
    set_local_rotation(local_rotation_ * Quat::from_euler(euler_delta));
}

void Transform::look_at_2d(Vec3 target) {
    Vec3 d = target - position();
    // A target at the same x and y gives no direction, so the rotation stays as it is.
    if (std::fabs(d.x) < 1e-12f && std::fabs(d.y) < 1e-12f) return;
    set_euler_angles({0.0f, 0.0f, angle_deg(d.xy())});
}

}  // namespace engine
