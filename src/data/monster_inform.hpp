/*
 * Plain row types for the monster, boss and monster skill tables, with no logic of their own.
 * Monsters and bosses share one row type and differ only in which table they are read from.
 */
#pragma once
// Monsters, bosses and their skills, one row of the CSV tables each.

#include <vector>

namespace chipstorm {

struct MonsterInform {
    int id = 0;
    int hp = 0;
    float move_speed = 0;
    float collision_interval = 0;
    int collision_dmg = 0;
    float def = 0;
    int exp = 0;
    int type = 0;  // MONSTER_TYPE
    float bullet_interval = 0;
    float bullet_speed = 0;
    int bullet_dmg = 0;
    float bullet_range = 0;
    int etc_value = 0;
    float medikit_drop_rate = 0;
    float ruby_drop_rate = 0;
    float chipset_drop_rate = 0;
    // The default 0 is not negative, so it counts as a skill id; a slot without a skill needs a
    // negative number.
    int skill_id1 = 0;  // negative: no skill
    int skill_id2 = 0;
    int skill_id3 = 0;
};

struct MonsterInformData {
    int version = 0;
    std::vector<MonsterInform> monsters;
};

struct MonsterSkillInform {
    int id = 0;
    int type = 0;
    float interval = 0;
    int dmg = 0;
    // The meaning of value1 to fvalue3 depends on type, as skill_row_problem shows: value1 is a
    // bullet kind for volleys but a monster for SPAWN.
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    float fvalue1 = 0;
    float fvalue2 = 0;
    float fvalue3 = 0;
};

struct MonsterSkillInformData {
    int version = 0;
    std::vector<MonsterSkillInform> monster_skills;
};

}  // namespace chipstorm
