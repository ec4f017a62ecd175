#pragma once
// How often each monster skill type was used in a run and how much of the robot's
// hit points it took, so a boss's pressure can be read per chapter (sim).

#include <array>

namespace chipstorm {

class BattleContext;

struct SkillTally {
    static constexpr int type_count = 41;  // skill types run 0 .. 40
    struct Entry {
        int used = 0;
        int dmg = 0;
    };
    std::array<Entry, type_count> by_type{};

    void count_use(int m_type) {
        if (m_type >= 0 && m_type < type_count) by_type[m_type].used += 1;
    }
    void count_dmg(int m_type, int m_dmg) {
        if (m_type >= 0 && m_type < type_count) by_type[m_type].dmg += m_dmg;
    }
};

// The robot's damage intake for a monster hit, counted for the skill that dealt it
// (m_skill_type below 0: not a skill). Returns what player1_dmg_event returns.
int hurt_robot(BattleContext& m_pM, int m_skill_type, int m_damage, float m_slow_amount, bool m_distance_flag,
               int m_bullet_type);

}  // namespace chipstorm
