#pragma once
// Moves the robot: joystick or keyboard axes each frame, the body each physics
// step, with stun, slow and a monster vacuum pulling it. Facing is the body's
// y rotation: 0 faces right, 180 faces left.

#include "combat/battle_context.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/component_of.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/ui/joystick.hpp"

namespace chipstorm {

class Player1;

class Player1Movement : public engine::ComponentOf<Player1Movement> {
public:
    static constexpr float vacuum_pull = 0.036f;
    static constexpr float zero_input = 1e-10f;

    engine::Handle<Player1> _p1;
    BattleContext* _pM = nullptr;  // none outside a battle: never paused
    ObjHandle slow_effect_obj;
    ObjHandle vacuum_tr;
    float move_speed = 5;
    engine::Handle<engine::Animator> my_anim;
    engine::Handle<engine::Joystick> variableJoystick;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Vec2 movement;
    bool move_flag = false;
    bool alive = true;
    float stun_timer = 0;
    float slow_timer = 0;

    void set_move_speed();
    // Raises the slow to m_target_amount; never lowers it.
    void set_slow(float m_target_amount);
    [[nodiscard]] bool moving() const { return move_flag; }
    // The object turned for facing (the animator's when there is one).
    [[nodiscard]] engine::Transform& body() const;
    [[nodiscard]] bool faces_left() const;

    void update() override;
    void fixed_update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] bool paused() const { return _pM && _pM->pause_flag; }
    void read_input();
};

}  // namespace chipstorm
