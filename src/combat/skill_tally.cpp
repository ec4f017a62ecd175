/*
 * Passes a monster's hit to the robot and books the HP it really lost, measured before and after,
 * under the skill that dealt it.
 */
#include "combat/skill_tally.hpp"

#include "combat/battle_context.hpp"

namespace chipstorm {

int hurt_robot(BattleContext& m_pM, int m_skill_type, int m_damage, float m_slow_amount, bool m_distance_flag,
               int m_bullet_type) {
    if (m_skill_type < 0)
        return m_pM.player1_dmg_event(m_damage, m_slow_amount, m_distance_flag, m_bullet_type);
    const float before = m_pM.player1_current_hp();
    const int landed = m_pM.player1_dmg_event(m_damage, m_slow_amount, m_distance_flag, m_bullet_type);
    const float taken = before - m_pM.player1_current_hp();
    // Fractions are cut: a loss of 7.9 counts as 7.
    if (taken > 0) m_pM.skill_tally.count_dmg(m_skill_type, static_cast<int>(taken));
    return landed;
}

}  // namespace chipstorm
