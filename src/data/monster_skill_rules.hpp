#pragma once
// The kinds of monster skill rows and the ranges their columns must keep. The
// monsters skip a row that breaks them (with one log line) and check-data lists it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/monster_inform.hpp"

namespace chipstorm {

namespace skill_type {
inline constexpr int AIMED_VOLLEY = 0;
inline constexpr int RIGHT_VOLLEY = 1;
inline constexpr int SWEEP_VOLLEY = 2;
inline constexpr int WILD_VOLLEY = 3;
inline constexpr int MUZZLE_VOLLEY = 4;
inline constexpr int MARKED_CHARGE = 5;
inline constexpr int CHARGE = 6;
inline constexpr int BEAM = 10;
inline constexpr int THROW = 11;
inline constexpr int SPAWN = 15;
inline constexpr int JUMP = 20;
inline constexpr int HEAL_SELF = 25;
inline constexpr int HEAL_OTHER = 26;
inline constexpr int VACUUM = 30;
inline constexpr int INVINCIBLE = 40;
inline constexpr int all[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 15, 20, 25, 26, 30, 40};
// Summons that are not monster rows: the last boss's shadow and a random boss.
inline constexpr int SUMMON_SHADOW = 998;
inline constexpr int SUMMON_RANDOM_BOSS = 999;
}  // namespace skill_type

// Monster bullet kinds the battle has a pool for (0 .. count - 1); a thrown bullet's
// kind is also its impact kind.
inline constexpr int enemy_bullet_kinds = 6;

// Short name of a skill type for reports ("charge", "beam"), empty for an unknown type.
std::string_view skill_type_name(int m_type);

struct SkillRowProblem {
    int column;  // of csv/monster_skill.csv (0 is the name)
    std::string message;
};

// The first broken rule of a skill row, given how many monster and boss rows exist.
std::optional<SkillRowProblem> skill_row_problem(const MonsterSkillInform& m_skill,
                                                 std::size_t m_monster_rows, std::size_t m_boss_rows);

}  // namespace chipstorm
