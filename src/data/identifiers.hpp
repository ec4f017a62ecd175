/*
 * Gives names to the plain numbers that the tables and the record store. The constants are ints,
 * apart from the float caps, so the compiler does not stop a value of one set from being used as
 * another: SHOT_GUN is 12 in CHIPSET_ID but 2 in CHIPSET_TYPE. Sets without gaps can offer a count
 * for sizing and looping, while sets with gaps offer an array named all to walk or test against.
 * Because stored data holds these numbers, a new entry needs a new number, and renumbering would
 * change what existing data means.
 */
#pragma once
// Identifier sets shared by every part of the game. Values are fixed and the
// gaps are real: no constant exists for a missing value.

namespace chipstorm {

// Chipset number: position in the chipset table and in the record's per-chipset arrays.
namespace CHIPSET_ID {
inline constexpr int DEFUALT_GUN = 0;
inline constexpr int RIFLE_GUN = 1;
inline constexpr int ROCKET_PUNCH = 2;
inline constexpr int BIG_BATTERY = 3;
inline constexpr int ATK_UP = 4;
inline constexpr int DEF_UP = 5;
inline constexpr int MULTISHOT_GUN = 6;
inline constexpr int HEALING_UP_MEDIKIT = 7;
inline constexpr int CRT_ATK_UP = 8;
inline constexpr int POISON_GAS_MINE = 9;
inline constexpr int TURRET_GUN = 10;
inline constexpr int SPIKY_DISK = 11;
inline constexpr int SHOT_GUN = 12;
inline constexpr int LIFE_STOLEN = 13;
inline constexpr int HIGHTECH_MINE = 14;
inline constexpr int TURRET_ROCKET = 15;
inline constexpr int BOMBARDING = 16;
inline constexpr int CRT_RATE_UP = 17;
inline constexpr int FLAME_THROWER = 18;
inline constexpr int TURRET_ICE = 19;
inline constexpr int SNIPER_RIFLE = 20;
inline constexpr int DODGE_UP = 21;
inline constexpr int LAZER_GUN = 22;
inline constexpr int TURRET_BEAM = 23;
inline constexpr int SHILED = 24;
inline constexpr int ICE_PUNCH = 25;
inline constexpr int TESLA_COIL = 26;
inline constexpr int TURRET_HEALING = 27;
inline constexpr int PLASMA_FIELD = 28;
inline constexpr int SONIC_BOOM = 29;
inline constexpr int BLACK_HOLE_MINE = 30;
inline constexpr int TURRET_OVERKIT = 31;
// One past the last id, 31, so valid ids run from 0 to 31. It has to grow together with the list,
// because per-chipset arrays are indexed by these ids.
inline constexpr int count = 32;
}  // namespace CHIPSET_ID

// Weapon behaviour of a chipset or drone grade.
namespace CHIPSET_TYPE {
inline constexpr int DEFAULT_GUN = 0;
inline constexpr int SNIPER = 1;
inline constexpr int SHOT_GUN = 2;
inline constexpr int PLASMA_FIELD = 3;
inline constexpr int RIFLE_GUN = 4;
inline constexpr int LAZER_BEAM = 5;
inline constexpr int TESLA_COIL = 6;
inline constexpr int FLAME_THROWER = 7;
inline constexpr int BOMBARDING = 8;
inline constexpr int SONIC_BOOM = 9;
inline constexpr int SHIELD = 10;
inline constexpr int ROCKET_PUNCH = 11;
inline constexpr int MULTISHOT = 12;
inline constexpr int ICE_PUNCH = 13;
// 14 has no constant, so a loop from 0 to 15 would meet a value that names no behaviour.
inline constexpr int SPKIY_DISK = 15;
inline constexpr int TURRET_RIFLE = 20;
inline constexpr int TURRET_ROCKET = 21;
inline constexpr int TURRET_ICE = 22;
// Also 23 in CHIPSET_ID, which is chance: TURRET_ICE is 22 here and 19 there, so an id cannot
// stand in for a type.
inline constexpr int TURRET_BEAM = 23;
inline constexpr int TURRET_HEALING = 24;
// The mines run in a different order from their ids: POISON_GAS_MINE has the lowest id of the
// three, 9, but the highest type, 72.
inline constexpr int HIGHTECH_MINE = 70;
inline constexpr int BLACK_HOLE_MINE = 71;
inline constexpr int POISON_GAS_MINE = 72;
inline constexpr int DEFAULT_DRONE = 90;
inline constexpr int MEDIKIT_DRONE = 91;
// Nothing ties this list to the constants above, so a new type has to be added in both places.
inline constexpr int all[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                              13, 15, 20, 21, 22, 23, 24, 70, 71, 72, 90, 91};
}  // namespace CHIPSET_TYPE

// An option that a grade, an artifact or an event result grants; also the
// position of its text in item_option_content.
namespace ITEM_OPTION_ID {
inline constexpr int ATK = 0;
inline constexpr int ATK_SPEED = 1;
inline constexpr int SPLASH_RANGE = 2;
inline constexpr int CRT_ATK = 3;
inline constexpr int CRT_RATE = 4;
inline constexpr int HP_STOLEN = 5;
inline constexpr int COOL_TIME = 6;
inline constexpr int ATK_RANGE = 7;
// 10 to 15 repeat options 0 to 5 with ten added: CRT_RATE 4 becomes ALL_CRT_RATE 14. The pattern
// ends there, since 16 is ALL_HP_STOLEN_GUN and not a counterpart of COOL_TIME 6.
inline constexpr int ALL_ATK = 10;
inline constexpr int ALL_ATK_SPEED = 11;
inline constexpr int ALL_SPLASH_RANGE = 12;
inline constexpr int ALL_CRT_ATK = 13;
inline constexpr int ALL_CRT_RATE = 14;
inline constexpr int ALL_HP_STOLEN = 15;
inline constexpr int ALL_HP_STOLEN_GUN = 16;
// Shares its name with STAT_ID::HP, which is 0. ATK differs as well, 0 here and 4 there, so stats
// and options need an explicit mapping.
inline constexpr int HP = 20;
inline constexpr int HP_HEAL_MEDIKIT = 21;
inline constexpr int HP_HEAL_SEC = 22;
inline constexpr int DEF = 23;
inline constexpr int DISTANCE_DEF = 24;
inline constexpr int DODGE = 25;
inline constexpr int AILMENT_RESIST = 26;
inline constexpr int MOVE_SPEED = 30;
inline constexpr int DATACHIP_ADD = 31;
inline constexpr int PIERCING = 40;
inline constexpr int DOUBLE_SHOT = 41;
inline constexpr int ADD_BEAM = 42;
inline constexpr int ADD_CIRCLE = 43;
inline constexpr int CIRCLE_SPEED = 44;
inline constexpr int ONE_ENEMY_FIRST = 45;
inline constexpr int SHIELD_TIME = 46;
inline constexpr int BLACKHOLE_TIME = 47;
inline constexpr int TESLA_ENEMY_ADD = 48;
inline constexpr int DEF2 = 49;
inline constexpr int ATK_MAXHP = 50;
inline constexpr int ADD_MEDIKIT = 51;
inline constexpr int CHANGE_FANCY_MEDIKIT = 52;
inline constexpr int IGNORE_DEF = 53;
inline constexpr int ADD_MULTI_SHOT = 54;
inline constexpr int HEAD_SHOT = 60;
inline constexpr int STUN_SHOT = 61;
inline constexpr int ICE_LIFETIME = 62;
inline constexpr int FLAME_ATK = 63;
inline constexpr int POISON_ATK = 64;
// The turret options start at 71; 70 has no constant here, though it is a valid CHIPSET_TYPE.
inline constexpr int TURRET_BUFF = 71;
inline constexpr int TURRET_ATK_SPEED = 72;
inline constexpr int TURRET_BUFF_SPEED = 73;
inline constexpr int TURRET_LIFETIME = 74;
inline constexpr int TURRET_COOLTIME = 75;
inline constexpr int TURRET_RANGE = 76;
inline constexpr int DRONE_ATK = 80;
inline constexpr int DRONE_BUFF = 81;
inline constexpr int DRONE_ATK_SPEED = 82;
inline constexpr int DRONE_BUFF_SPEED = 83;
// 90 and 91 are also the two drone values of CHIPSET_TYPE; only the field that holds the number
// tells which set applies.
inline constexpr int HEAL_NOW = 90;
inline constexpr int RANDOM_CHIPSET_LEVELUP = 91;
inline constexpr int RANDOM_ARTIFACT_COPY = 92;
inline constexpr int RANDOM_ARTIFACT_GET = 93;
inline constexpr int MEDIKIT_MAKE = 94;
inline constexpr int RUBY_ADD = 95;
// Kept by hand in step with the constants. As the ids are also text positions, unused numbers such
// as 8 and 9 still take up a place in item_option_content.
inline constexpr int all[] = {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24,
                              25, 26, 30, 31, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 60,
                              61, 62, 63, 64, 71, 72, 73, 74, 75, 76, 80, 81, 82, 83, 90, 91, 92, 93, 94, 95};
}  // namespace ITEM_OPTION_ID

// Upgradeable stat: position in the stat table and in the record's stat_level.
namespace STAT_ID {
// Being positions in the saved stat_level, these must keep their order; swapping two would hand a
// player's levels in one stat to the other.
inline constexpr int HP = 0;
inline constexpr int HEAL_MEDIKIT = 1;
inline constexpr int HEAL_PER_SEC = 2;
inline constexpr int DEF = 3;
inline constexpr int ATK = 4;
inline constexpr int CRT_RATE = 5;
inline constexpr int CRT_ATK = 6;
inline constexpr int ADD_DATACHIP = 7;
inline constexpr int D_DEF = 8;
inline constexpr int DRONE_ATK = 9;
inline constexpr int TURRET_ATK = 10;
inline constexpr int TURRET_TIME = 11;
inline constexpr int DODGE = 12;
inline constexpr int HP_STOLEN = 13;
inline constexpr int MOVE_SPEED = 14;
inline constexpr int EXTRA_CHIPSET_SELECT = 15;
// Last position plus one, 15 + 1; a stat_level with fewer entries cannot be indexed by each stat.
inline constexpr int count = 16;
}  // namespace STAT_ID

// Caps used by the battle formulas.
namespace MAX_VALUE {
// A cap, not an id: ITEM_OPTION_ID::DISTANCE_DEF is 24, so the namespace prefix matters.
inline constexpr float DISTANCE_DEF = 100.0f;
inline constexpr float TURRET_ATK_SPEED_BUFF = 50.0f;
inline constexpr float ATK_SPEED = 60.0f;
inline constexpr float TURRET_COOLTIME_BUFF = 60.0f;
}  // namespace MAX_VALUE

namespace MONSTER_TYPE {
inline constexpr int BASIC = 0;
inline constexpr int SHOOTER = 1;
inline constexpr int SUITSIDE_BOMB = 2;
inline constexpr int DEVIDER = 3;
inline constexpr int FLOWER = 4;
inline constexpr int TRI_SHOOTER = 5;
inline constexpr int RANDOM_SHOOTER = 6;
inline constexpr int HEALER = 7;
inline constexpr int SUPER_ARMOR = 9;
// Skips 8, which has no constant; walking this list avoids the gap that counting up to 9 would
// hit.
inline constexpr int all[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
}  // namespace MONSTER_TYPE

// Position in the record's achieve_current_cnt counters.
namespace ACHIEVE_ID {
// The set has neither a count nor a list. Its positions run from 0 to 9, so the counters need at
// least ten entries.
inline constexpr int DAILY_REWARD_CNT = 0;
inline constexpr int PLAY_CHAPTER_CNT = 1;
inline constexpr int KILL_ENEMY_CNT = 2;
inline constexpr int CLEAR_CHAPTER_CNT = 3;
inline constexpr int EXTRACT_CNT = 4;
inline constexpr int STAT_UPGRADE_CNT = 5;
inline constexpr int CHIPSET_ENFORCE_CNT = 6;
inline constexpr int CHIPSET_UPGRADE_CNT = 7;
inline constexpr int DRONE_ENFORCE_CNT = 8;
inline constexpr int DRONE_UPGRADE_CNT = 9;
}  // namespace ACHIEVE_ID

// The id of a reward or price IdAmount.
namespace REWARD_ITEM_ID {
// Zero is a real item, so a default-made IdAmount reads as 0 rubies and not as "no reward". As an
// example, id 1 with amount 500 stands for 500 datachips.
inline constexpr int RUBY = 0;
inline constexpr int DATACHIP = 1;
inline constexpr int BATTERY = 2;
inline constexpr int CHIPSET_BOX = 3;
inline constexpr int DRONE_BOX = 4;
}  // namespace REWARD_ITEM_ID

}  // namespace chipstorm
