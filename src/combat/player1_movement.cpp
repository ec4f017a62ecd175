/*
 * Turns player input into motion in two stages. Each frame, update counts down stun and slow,
 * reads the input into movement and sets the walking animation and the facing. Each physics step,
 * fixed_update uses that stored movement to shift the rigid body, adding the vacuum's pull. Other
 * code acts on the robot through the shared timers and the alive flag.
 */
#include "combat/player1_movement.hpp"

#include <cmath>

#include "combat/player1.hpp"
#include "platform/core/input.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

void Player1Movement::set_move_speed() {
    // The qualified name reads the value held by the Player1Stats base, even if Player1 has a
    // member of the same name.
    if (auto* p1 = _p1.get()) move_speed = p1->Player1Stats::move_speed;
}

void Player1Movement::set_slow(float m_target_amount) {
    // The amount is a duration: a slow of 2 leaves a timer at 3 untouched.
    if (slow_timer < m_target_amount) slow_timer = m_target_amount;
}

engine::Transform& Player1Movement::body() const {
    if (auto* anim = my_anim.get()) return anim->transform();
    return transform();
}

bool Player1Movement::faces_left() const {
    return std::abs(body().local_euler_angles().y) > 90.0f;
}

void Player1Movement::update() {
    if (paused() || !alive) return;
    const float dt = time().delta_time();
    // A stun also holds up the slow timer and the input, so the remaining slow resumes afterwards.
    if (stun_timer > 0) {
        stun_timer -= dt;
        return;
    }
    const bool slowed = slow_timer > 0;
    if (slowed) slow_timer -= dt;
    if (auto* fx = slow_effect_obj.get(); fx && fx->active_self() != slowed) fx->set_active(slowed);

    read_input();
    // Compares squared length, the same test fixed_update uses, so animation and motion agree.
    const bool walking = movement.x * movement.x + movement.y * movement.y >= zero_input;
    if (auto* anim = my_anim.get()) anim->set_bool("walking", walking);
    if (movement.x < 0 && !faces_left())
        body().set_local_euler_angles({0, 180, 0});
    else if (movement.x > 0 && faces_left())
        body().set_local_euler_angles({0, 0, 0});
}

void Player1Movement::read_input() {
    const auto* input = scene().service<engine::Input>();
    if (!input) return;
    const engine::Pointer& pointer = input->pointer();
    // A lifted finger stops the robot at once, whatever the keys say.
    if (pointer.up)
        movement = {};
    else if (pointer.held) {
        const auto* stick = variableJoystick.get();
        movement = stick ? engine::Vec2{stick->horizontal(), stick->vertical()} : engine::Vec2{};
    } else
        movement = {input->axis("Horizontal"), input->axis("Vertical")};
}

void Player1Movement::fixed_update() {
    auto* body_rb = rb.get();
    if (paused() || stun_timer > 0) {
        if (body_rb && (body_rb->velocity().x != 0 || body_rb->velocity().y != 0)) body_rb->set_velocity({});
        move_flag = false;
        return;
    }
    if (!alive || !body_rb) return;
    engine::Vec2 pos = body_rb->position();
    // Each step covers 3.6 % of the remaining distance: 0.36 at a distance of 10.
    if (auto* vacuum = vacuum_tr.get()) pos = pos + (vacuum->transform().position().xy() - pos) * vacuum_pull;
    if (movement.x * movement.x + movement.y * movement.y >= zero_input) {
        move_flag = true;
        float step = move_speed * time().delta_time();
        if (slow_timer > 0) step *= 0.5f;
        // Normalising gives diagonals and a half-tilted stick the same full speed. Pull and walk
        // share one move_position call.
        body_rb->move_position(pos + movement.normalized() * step);
    } else {
        move_flag = false;
        // A robot standing still is dragged as well.
        if (vacuum_tr.get()) body_rb->move_position(pos);
    }
}

void Player1Movement::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_p1", _p1);
    m_visitor("slow_effect_obj", slow_effect_obj);
    m_visitor("vacuum_tr", vacuum_tr);
    m_visitor("my_anim", my_anim);
    m_visitor("variableJoystick", variableJoystick);
    m_visitor("rb", rb);
}

}  // namespace chipstorm
