#pragma once
// The robot's plain projectile: flies on the impulse it was fired with, hurts
// the first monster it touches (up to 30 with piercing), leaves an impact from
// its chipset's impact pool (an explosion for rockets, ice and mines) and goes
// back to its pool.

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"

namespace chipstorm {

class Player1;

class Bullet : public engine::ComponentOf<Bullet> {
public:
    static constexpr int piercing_hits = 30;

    engine::Handle<Player1> _player1;
    float period = 0;                              // remaining lifetime; 0: none
    ChipsetLiveData* chipset_live_data = nullptr;  // the robot's entry, which outlives its bullets
    int impact_num = 0;
    ObjHandle sniper_trail_obj;
    int hit_points = 1;
    float ice_amount = 0;
    float stun_amount = 0;  // template value
    engine::RoutineId disable_timer_co = 0;

    void init_bullet(int m_impact_num, float m_period, ChipsetLiveData* m_live_data, Player1* m_player1);

    void on_disable() override { disable_timer_co = 0; }  // routines end with the activation
    void on_trigger_enter(engine::GameObject& m_other) override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    engine::Routine disable_timer();
    void hit_monster(engine::GameObject& m_monster);
    void spawn_impact(int m_type);
    void attach_trail();
    void detach_trail();
};

}  // namespace chipstorm
