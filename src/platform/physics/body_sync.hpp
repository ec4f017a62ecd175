#pragma once
// What the two pose copies around a step read and write for one body. The world keeps these
// densely in its bodies' slot order, so the walks read contiguous memory, ask for a body's
// object only when its transform changed or its Box2D pose moved, and never touch the
// Rigidbody2D itself on the common path.

#include <cstdint>

#include "platform/core/math.hpp"

class b2Body;

namespace engine {

class Rigidbody2D;
class Transform;

struct BodySync {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rb = nullptr;
    std::uint32_t seen_version = 0;  // the transform's version when the seen values were taken
    int seen_layer = 0;
    // The body's pose when the step starts: as written back after the last step, or as set
    // since by a teleport. Box2D moves a body only inside the step, so this stays true.
    float pre_x = 0.0f, pre_y = 0.0f, pre_angle = 0.0f;
    // Transform as last seen or written, to tell code moves from our own writes.
    Vec2 seen_pos;
    float seen_z = 0.0f;
    Quat seen_rot;
    bool live = false;    // simulated, active and enabled: takes part in steps
    bool moving = false;  // not a static body: the step may move it
    // The Box2D body has linear / angular damping (a dynamic body with damping set): a move
    // suspends it for its step. Box2D holds the damping just as Rigidbody2D::apply_kind set it.
    bool linear_damped = false;
    bool angular_damped = false;
    // A move_position / move_rotation for the next step, and what it suspends for that step.
    bool move_pos = false;
    bool move_rot = false;
    bool move_far = false;  // too long for one step: the world teleports it, in call order
    Vec2 move_target;
    float move_angle = 0.0f;  // radians
    Vec2 saved_velocity;
    float saved_angular_velocity = 0.0f;
    float saved_damping = 0.0f;
    float saved_angular_damping = 0.0f;

    [[nodiscard]] bool moves() const { return move_pos || move_rot; }
    // Takes the body's pose as it is now as the pose the next step starts from.
    void note_pose();
    // After the step: the object follows where Box2D took the body (x, y and the z angle).
    void write_back(float x, float y, float angle);
    // The pending move becomes the velocity that reaches its target in exactly this step; a move
    // too long for one step is a teleport instead, left to the caller (false).
    [[nodiscard]] bool move_within_step(float dt);
    // After the step: the body's own velocity and damping back.
    void end_move();
};

}  // namespace engine
