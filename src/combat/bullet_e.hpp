#pragma once
// A monster bullet from the battle's pools: flies straight (pushed by the shooter)
// or is thrown onto a point, hurts the robot on touch and leaves an impact.

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class Bullet_e : public engine::ComponentOf<Bullet_e> {
public:
    BattleContext* _pM = nullptr;
    int atk_dmg = 0;
    int splash_dmg = 0;   // 0 or less: the impact does not hurt
    int impact_num = -1;  // impact pool kind; negative: none
    int type = 0;         // 2 stuns the robot longer, 3 blinds it
    float slow_amount = 0;
    int skill_type = -1;  // the monster skill that fired it; below 0: a plain shot

    // Straight bullet.
    void init_bullet(int m_target, int m_atk_dmg, BattleContext* m_pM);
    // Thrown bullet: flies to about m_target_pos at m_bullet_speed units per second.
    void init_bullet(int m_target, int m_atk_dmg, float m_bullet_speed, int m_splash_dmg,
                     engine::Vec3 m_target_pos, BattleContext* m_pM);
    void impact_event();
    // The robot touched this bullet.
    void AttackPlayer();
    // A bullet put away mid-throw (a wall, the battle's clean-up) drops its flight, or
    // the old throw would land the bullet again once the pool hands it out anew.
    void on_disable() override;
};

}  // namespace chipstorm
