#pragma once
// Position, rotation and scale of a GameObject relative to its parent. Every
// object has exactly one; it is not a component. The 2D game uses the z Euler
// angle for aim and y = 0 / 180 for facing. World position, rotation and scale
// are computed through the parent chain when first asked for and kept until a
// local value of this object or of an ancestor changes, or the object moves
// under another parent.

#include <cstdint>

#include "platform/core/math.hpp"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& game_object() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;
    // Moves the object under new_parent (nullptr: a root). keep_world keeps the world pose.
    void set_parent(Transform* new_parent, bool keep_world = true);

    [[nodiscard]] Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        invalidate();
    }
    // Degrees, as set (not normalised).
    [[nodiscard]] Vec3 local_euler_angles() const { return local_euler_; }
    void set_local_euler_angles(Vec3 deg);
    [[nodiscard]] Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q);
    [[nodiscard]] Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        invalidate();
    }

    [[nodiscard]] Vec3 position() const;
    void set_position(Vec3 p);
    [[nodiscard]] Quat rotation() const;
    void set_rotation(Quat q);
    // World Euler angles in [0, 360).
    [[nodiscard]] Vec3 euler_angles() const { return rotation().to_euler(); }
    void set_euler_angles(Vec3 deg) { set_rotation(Quat::from_euler(deg)); }
    // Product of the scales up the chain (exact for the axis-aligned and uniform
    // scales a 2D game uses).
    [[nodiscard]] Vec3 lossy_scale() const;
    void set_lossy_scale(Vec3 s);

    // Moves on whenever the world pose may change after a world value was last read: a local
    // value here or up the chain, a new parent. A reader that keeps a copy of the pose reads a
    // world value, then this, and knows the copy holds while it stays the same. Never 0.
    [[nodiscard]] std::uint32_t version() const { return version_; }

    [[nodiscard]] Vec3 transform_point(Vec3 local) const;
    [[nodiscard]] Vec3 inverse_transform_point(Vec3 world) const;
    [[nodiscard]] Vec3 transform_direction(Vec3 local) const { return rotation().rotate(local); }
    [[nodiscard]] Vec3 inverse_transform_direction(Vec3 world) const {
        return rotation().inverse().rotate(world);
    }
    // World directions of local +x and +y.
    [[nodiscard]] Vec3 right() const { return transform_direction(Vec3::right()); }
    [[nodiscard]] Vec3 up() const { return transform_direction(Vec3::up()); }

    // Rotates by an Euler delta in local space.
    void rotate(Vec3 euler_delta);
    void translate(Vec3 world_delta) { set_position(position() + world_delta); }
    // Turns about z so that right() points at the target (world point, z ignored);
    // clears any y facing flip.
    void look_at_2d(Vec3 target);

private:
    friend class Scene;

    [[nodiscard]] bool unrotated() const;
    // Marks the cached world values of this object and of its whole subtree out of date.
    void invalidate();
    // Called after computing a cached value: the ancestors' subtrees are no longer all out of date.
    void note_fresh() const;

    // The kept world position and scale and what tells whether they hold come first: with the
    // object's header they make its first cache line (see GameObject).
    GameObject* owner_;  // the object this transform belongs to
    std::uint32_t version_ = 1;
    mutable bool position_stale_ = true;
    mutable bool rotation_stale_ = true;
    mutable bool scale_stale_ = true;
    // Set when every descendant is out of date, so a change here before anything below is
    // read marks this object only instead of walking the subtree again.
    mutable bool below_stale_ = false;
    // World values as the chain computes them, kept bit for bit.
    mutable Vec3 world_position_;
    mutable Vec3 world_scale_;
    mutable Quat world_rotation_;

    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();
    Vec3 local_euler_;
};

}  // namespace engine
