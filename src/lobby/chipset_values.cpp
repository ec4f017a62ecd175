/*
 * Computes the numbers and texts of the chipset detail from the level rows, the grade bonuses and
 * the player's record. Each getter picks a column and an option and hands them to with_plus or
 * with_capped, which read the level row and apply the sum from get_grade_amount. type_text finds
 * the type under the current grade and fills its text from those getters. Lookups of a chipset, a
 * level or a record entry fall back to null, a default row or 0 when the index is out of range.
 * Nothing is cached, so a changed record shows on the next call.
 */
#include "lobby/chipset_values.hpp"

#include <algorithm>

#include "data/identifiers.hpp"
#include "data/text_format.hpp"

namespace chipstorm {
namespace {

namespace O = ITEM_OPTION_ID;
namespace T = CHIPSET_TYPE;

// The pointer points into the DataManager's own list, so it must not be kept across a change to
// that list. An id outside the list gives null, which callers have to test.
const ChipsetInform* chipset(const DataManager& m_dm, int m_id) {
    const auto& all = m_dm.chipsetInformData.chipsets;
    if (m_id < 0 || m_id >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(m_id)];
}

// The record's arrays may be shorter than the chipset list; an id past the end then reads as 0,
// that is grade 0 or plus 0.
int record_entry(const std::vector<int>& m_values, int m_id) {
    if (m_id < 0 || m_id >= static_cast<int>(m_values.size())) return 0;
    return m_values[static_cast<std::size_t>(m_id)];
}

// A negative stored grade is passed on as it is: get_grade_amount then sums nothing and type_text
// keeps the current text.
int grade_of(const DataManager& m_dm, int m_id) {
    return record_entry(m_dm.myPlayerData.chipset_grade, m_id);
}

// A negative plus counts as 0, so it can't pull a value below its level row.
float plus_of(const DataManager& m_dm, int m_id) {
    return static_cast<float>(std::max(0, record_entry(m_dm.myPlayerData.chipset_plus, m_id)));
}

// Returns a copy rather than a reference, because a missing chipset or level has no row to refer
// to and gets a default one instead.
level_data row_at(const DataManager& m_dm, int m_id, int m_level) {
    const auto* c = chipset(m_dm, m_id);
    if (!c || m_level < 0 || m_level >= static_cast<int>(c->level_data.size())) return {};
    return c->level_data[static_cast<std::size_t>(m_level)];
}

using Field = float (*)(const level_data&);
// These readers share the Field signature so that one formula can serve any column; value1 and
// value2 are converted to float on the way.
float f_value1(const level_data& r) {
    return static_cast<float>(r.value1);
}
float f_value2(const level_data& r) {
    return static_cast<float>(r.value2);
}
float f_timer(const level_data& r) {
    return r.timer;
}
float f_fvalue1(const level_data& r) {
    return r.fvalue1;
}
float f_fvalue2(const level_data& r) {
    return r.fvalue2;
}
float f_bspeed(const level_data& r) {
    return r.bspeed;
}

// A = F(L) + F(1) x 0.1 x P, then A x (1 + G/100).
float with_plus(const DataManager& m_dm, int m_id, int m_level, Field m_field, int m_option) {
    // The plus step is a tenth of the level 1 value, whatever level is shown. With F(L) = 200,
    // F(1) = 100, P = 3 and G = 10, A is 200 + 30 = 230 and the result 253.
    const float a =
        m_field(row_at(m_dm, m_id, m_level)) + m_field(row_at(m_dm, m_id, 1)) * 0.1f * plus_of(m_dm, m_id);
    const float g = get_grade_amount(m_dm, m_id, m_option);
    return a + a * (g * 0.01f);
}

// F(L) x (1 + sign x min(G, cap)/100); a negative G is not capped.
float with_capped(const DataManager& m_dm, int m_id, int m_level, Field m_field, int m_option, float m_sign,
                  float m_cap) {
    const float v = m_field(row_at(m_dm, m_id, m_level));
    // The cap applies to G before the sign does. With F = 2, G = 80, cap 60 and sign -1 the result
    // is 2 - 1.2 = 0.8. Plus levels play no part in this formula.
    const float g = std::min(get_grade_amount(m_dm, m_id, m_option), m_cap);
    return v + v * (m_sign * g * 0.01f);
}

// Larger than any int sum get_grade_amount can return, so std::min leaves G as it is.
constexpr float no_cap = 1e30f;

// Drops the fraction toward zero, so 12.9 becomes 12; used where a text shows a whole number.
int trunc(float m_v) {
    return static_cast<int>(m_v);
}

}  // namespace

float get_grade_amount(const DataManager& m_dm, int m_target_chipset, int m_target_option) {
    const auto* c = chipset(m_dm, m_target_chipset);
    if (!c) return 0;
    // The grade is clipped to the last entry, so a record ahead of the table still sums what the
    // table has. With an empty table the limit is -1 and the loop doesn't run.
    const int grade = std::min(grade_of(m_dm, m_target_chipset), static_cast<int>(c->grade_data.size()) - 1);
    int sum = 0;
    // Entry 0 is passed over: bonuses start at grade 1. If grades 1 and 3 both carry the option
    // with 10 and 5, a grade 2 chipset gets 10 and a grade 3 one 15.
    for (int g = 1; g <= grade; ++g) {
        const auto& entry = c->grade_data[static_cast<std::size_t>(g)];
        if (entry.grade_option == m_target_option) sum += entry.option_amount;
    }
    return static_cast<float>(sum);
}

float get_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    // This is the one getter that goes through Round2nd; the others return the unrounded product.
    return static_cast<float>(Round2nd(with_plus(m_dm, m_chipset_id, m_chipset_level, f_value1, O::ATK)));
}
float get_spdmg_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_plus(m_dm, m_chipset_id, m_chipset_level, f_value2, O::ATK);
}
float get_mine_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_plus(m_dm, m_chipset_id, m_chipset_level, f_value2, O::ATK);
}
float get_turret_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_plus(m_dm, m_chipset_id, m_chipset_level, f_value1, O::TURRET_BUFF);
}
float get_shield_time_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_plus(m_dm, m_chipset_id, m_chipset_level, f_fvalue1, O::SHIELD_TIME);
}
// The time is read from the bspeed column, and unlike the turret and blackhole times it also grows
// with plus.
float get_icy_time_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_plus(m_dm, m_chipset_id, m_chipset_level, f_bspeed, O::ICE_LIFETIME);
}
float get_atk_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    // Sign -1 makes a positive bonus shorten the timer: 2 with G = 25 becomes 1.5. The cap of 60
    // leaves at least 40 percent of the row's value.
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_timer, O::ATK_SPEED, -1, 60);
}
float get_turret_atk_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_fvalue1, O::TURRET_ATK_SPEED, -1, 50);
}
float get_circle_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_timer, O::CIRCLE_SPEED, -1, 60);
}
float get_cooltime_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    // With sign +1 a shorter cooltime needs a negative option amount: 10 with G = -20 becomes 8.
    // The cap limits only an increase, to 1.6 times the row's value.
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_timer, O::COOL_TIME, 1, 60);
}
float get_turret_cooltime_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_timer, O::TURRET_COOLTIME, 1, 50);
}
float get_turret_time_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_fvalue2, O::TURRET_LIFETIME, 1, no_cap);
}
float get_blackhole_time_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level) {
    return with_capped(m_dm, m_chipset_id, m_chipset_level, f_fvalue1, O::BLACKHOLE_TIME, 1, no_cap);
}

std::string type_text(const DataManager& m_dm, int m_chipset_id, int m_chipset_level,
                      const std::string& m_current) {
    const auto* c = chipset(m_dm, m_chipset_id);
    const int grade = grade_of(m_dm, m_chipset_id);
    // The grade is checked here and not clipped as in get_grade_amount, because it indexes
    // grade_data directly for the type.
    if (!c || grade < 0 || grade >= static_cast<int>(c->grade_data.size())) return m_current;
    const int type = c->grade_data[static_cast<std::size_t>(grade)].type;
    const auto& ui = m_dm.uILanguageData.ui_script;
    const int id = m_chipset_id;
    const int level = m_chipset_level;
    const level_data row = row_at(m_dm, id, level);
    const auto speed = [&](float m_x) { return m_dm.m_atk_speed_str(m_x); };
    const auto dmg = [&] { return get_dmg_with_option_plus(m_dm, id, level); };
    // The templates count one more argument after the first, so {damage, cooltime} arrives as
    // arguments 0 and 2. The insert at begin() + 1 needs at least one argument in the list; the
    // passive texts below bypass this helper and get no extra argument.
    const auto text = [&](int m_entry, std::vector<TextArg> m_args) {
        m_args.insert(m_args.begin() + 1, TextArg(""));
        return format_text(text_entry(ui, m_entry), m_args);
    };
    // The arguments the attacking turrets and the ice turret share, in template order: attack
    // speed, lifetime, cooltime. The cases put their own values in front.
    const auto turret_tail = [&] {
        return std::vector<TextArg>{speed(get_turret_atk_speed_with_option_plus(m_dm, id, level)),
                                    get_turret_time_with_option_plus(m_dm, id, level),
                                    get_turret_cooltime_with_option_plus(m_dm, id, level)};
    };
    const auto cooltime = [&] { return get_cooltime_with_option_plus(m_dm, id, level); };
    const auto atk_speed = [&] { return speed(get_atk_speed_with_option_plus(m_dm, id, level)); };
    const auto spdmg = [&] { return trunc(get_spdmg_with_option_plus(m_dm, id, level)); };

    switch (type) {
        case T::PLASMA_FIELD:
            return text(44, {dmg(), cooltime(), row.fvalue1});
        case T::TESLA_COIL:
            // The count is the level's value2 plus the grade sum as a flat number, not a
            // percentage: 3 with a sum of 2 shows 5.
            return text(
                45, {dmg(), atk_speed(), row.value2 + trunc(get_grade_amount(m_dm, id, O::TESLA_ENEMY_ADD))});
        case T::FLAME_THROWER:
            return text(67, {dmg(), atk_speed()});
        case T::BOMBARDING:
            return text(46, {dmg(), cooltime()});
        case T::SHIELD:
            return text(37, {get_shield_time_with_option_plus(m_dm, id, level), cooltime()});
        case T::ROCKET_PUNCH:
            return text(23, {dmg(), spdmg(), atk_speed()});
        case T::MULTISHOT:
            return text(
                69, {dmg(), atk_speed(), row.value2 + trunc(get_grade_amount(m_dm, id, O::ADD_MULTI_SHOT))});
        case T::ICE_PUNCH:
            return text(98, {dmg(), spdmg(), atk_speed(), row.fvalue1});
        case T::SPKIY_DISK:
            return text(38, {dmg(), speed(get_circle_speed_with_option_plus(m_dm, id, level))});
        case T::TURRET_RIFLE:
        case T::TURRET_BEAM: {
            auto args = turret_tail();
            args.insert(args.begin(), get_turret_dmg_with_option_plus(m_dm, id, level));
            return text(39, args);
        }
        case T::TURRET_ROCKET: {
            auto args = turret_tail();
            // Each insert goes to the front, so the later one ends up first: turret damage, then
            // this value, then the shared tail. Swapping the two lines would swap the numbers in
            // the text.
            args.insert(args.begin(), TextArg(spdmg()));
            args.insert(args.begin(), get_turret_dmg_with_option_plus(m_dm, id, level));
            return text(40, args);
        }
        case T::TURRET_ICE: {
            auto args = turret_tail();
            args.insert(args.begin(), get_icy_time_with_option_plus(m_dm, id, level));
            return text(47, args);
        }
        case T::TURRET_HEALING:
            return text(43, {get_turret_dmg_with_option_plus(m_dm, id, level),
                             get_turret_time_with_option_plus(m_dm, id, level),
                             get_turret_cooltime_with_option_plus(m_dm, id, level)});
        case T::HIGHTECH_MINE:
            return text(41, {get_mine_dmg_with_option_plus(m_dm, id, level), cooltime()});
        case T::BLACK_HOLE_MINE:
            return text(42, {get_mine_dmg_with_option_plus(m_dm, id, level),
                             get_blackhole_time_with_option_plus(m_dm, id, level), cooltime()});
        case T::POISON_GAS_MINE:
            return text(68, {get_mine_dmg_with_option_plus(m_dm, id, level),
                             get_blackhole_time_with_option_plus(m_dm, id, level), cooltime()});
        default:
            break;
    }
    // Passive types form one block, so both the option and the text follow from the number: type
    // 43 uses passive_option[3], MOVE_SPEED, and text entry 27. The array must keep one element
    // for each type from 40 to 52, in that order.
    if (type >= 40 && type <= 52) {
        static constexpr int passive_option[] = {O::HP,
                                                 O::ALL_ATK,
                                                 O::DEF,
                                                 O::MOVE_SPEED,
                                                 O::HP_HEAL_MEDIKIT,
                                                 O::ALL_CRT_ATK,
                                                 O::DATACHIP_ADD,
                                                 O::ALL_HP_STOLEN,
                                                 O::ALL_CRT_RATE,
                                                 O::DODGE,
                                                 O::HP_HEAL_SEC,
                                                 O::DRONE_BUFF,
                                                 -1};
        const int option = passive_option[type - 40];
        // Type 52 has -1 for its option and so gets no grade bonus.
        const float bonus = option < 0 ? 0.0f : get_grade_amount(m_dm, id, option);
        // Here the grade sum is added as it is, not as a percentage. A bonus of 5, a level value
        // of 20, a level 1 value of 10 and plus 3 give 5 + 20 + 3 = 28.
        const float value = bonus + row.fvalue1 + row_at(m_dm, id, 1).fvalue1 * 0.1f * plus_of(m_dm, id);
        return format_text(text_entry(ui, type - 16), {value});
    }
    // The switch has already returned for the types it names. What is left of 0 to 24, apart from
    // 14 and 16 to 19, shares one text with damage and attack speed.
    const bool plain_gun = type >= 0 && type <= 24 && type != 14 && (type < 16 || type > 19);
    if (plain_gun) return text(22, {dmg(), atk_speed()});
    return m_current;
}

std::string option_text(const DataManager& m_dm, const std::string& m_grade_option_str, int m_option_amount,
                        bool m_lock_flag, int m_grade) {
    std::string out = m_grade_option_str;
    // The plus sign is added by hand, since std::to_string writes a sign only for negative
    // numbers.
    if (m_option_amount > 0)
        out = format_text(m_grade_option_str, {"+" + std::to_string(m_option_amount)});
    else if (m_option_amount < 0)
        out = format_text(m_grade_option_str, {std::to_string(m_option_amount)});
    // The suffixes sit in ui2_script from entry 50 on, offset by the grade: grade 3 takes entry
    // 53.
    if (m_lock_flag) out += text_entry(m_dm.uILanguageData.ui2_script, m_grade + 50);
    return out;
}

}  // namespace chipstorm
