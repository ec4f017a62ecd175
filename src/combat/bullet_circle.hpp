#pragma once
// A contact area of the robot's weapons: orbiting disks, the flame cone, the
// plasma field, bombardment blasts, the sonic ring, orbiting drone blades.
// Hurts (or, for the flame, sets burning) every monster that comes in.

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/circle_collider2d.hpp"

namespace chipstorm {

class Player1;

class BulletCircle : public engine::ComponentOf<BulletCircle> {
public:
    static constexpr float flame_burn_time = 3.0f;

    engine::Handle<Player1> player1;
    int atk_dmg = 0;
    float crt_rate = 0;
    float crt_atk = 0;
    float fire_time = 0;  // burn time when above 0
    float life_stolen = 0;
    int impact_num = 0;  // impact pool; 0 or less: none
    engine::Handle<engine::CircleCollider2D> my_col2d;
    ChipsetLiveData* my_chipset_live_data = nullptr;
    engine::RoutineId plasma_co = 0;
    // Where a field with a lifetime goes back to when it ends (its pool).
    ObjHandle home;

    void init_bullet(float m_period, ChipsetLiveData* m_chipset_live_data, Player1* m_player1);

    void on_disable() override { plasma_co = 0; }  // routines end with the activation
    void on_trigger_enter(engine::GameObject& m_other) override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    engine::Routine plasma_pulse();
    void put_back();
    engine::InvokeId period_call_ = 0;
};

}  // namespace chipstorm
