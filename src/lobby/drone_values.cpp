/*
 * Turns an owned drone's grade row and enforce level into the figures and the sentence of the
 * drone detail. Damage, attack speed and option sums are passed on to drone_rules with the
 * player's record, while the fvalue1 figures, the medikit interval and the armour value are worked
 * out here. The public functions check is_valid_drone before any table or record entry is read, so
 * an invalid id gives 0, or leaves the caller's text as it was. drone_stat_text then picks a
 * sentence by drone id and fills it from those same functions.
 */
#include "lobby/drone_values.hpp"

#include <vector>

#include "combat/drone_rules.hpp"
#include "data/text_format.hpp"
#include "lobby/drone_tab_rules.hpp"

namespace chipstorm {
namespace {

namespace DR = drone_rules;

float drone_plus_of(const DataManager& m_dm, int m_id) {
    return static_cast<float>(chipset_rules::entry_or(m_dm.myPlayerData.drone_plus, m_id, 0));
}

// Neither index is checked here, so callers must have passed is_valid_drone first. Entry 0 is used
// whatever the drone's present grade, which keeps the gain per enforce level the same across
// grades.
const drone_grade_data& drone_base_row(const DataManager& m_dm, int m_id) {
    return m_dm.droneInformData.drones[static_cast<std::size_t>(m_id)].grade_data[0];
}

// fvalue1 of the grade plus a tenth of the base grade's per enforce level, no grade bonus.
float fvalue_with_plus(const DataManager& m_dm, int m_id) {
    if (!drone_tab_rules::is_valid_drone(m_dm, m_id)) return 0;
    // With 20 at the present grade, 10 at the base grade and enforce level 3, this gives 20 + 10 *
    // 0.1 * 3 = 23.
    return DR::row(m_dm, m_dm.myPlayerData, m_id).fvalue1 +
           drone_base_row(m_dm, m_id).fvalue1 * 0.1f * drone_plus_of(m_dm, m_id);
}

}  // namespace

float get_grade_amount_drone(const DataManager& m_dm, int m_target_drone, int m_target_option) {
    if (!drone_tab_rules::is_valid_drone(m_dm, m_target_drone)) return 0;
    return DR::option_sum(m_dm, m_dm.myPlayerData, m_target_drone, m_target_option);
}

float get_dmg_with_option_plus_drone(const DataManager& m_dm, int m_drone_id) {
    if (!drone_tab_rules::is_valid_drone(m_dm, m_drone_id)) return 0;
    return static_cast<float>(DR::get_dmg_with_option_plus_drone(m_dm, m_dm.myPlayerData, m_drone_id));
}

float get_atk_speed_with_option_plus_drone(const DataManager& m_dm, int m_drone_id) {
    if (!drone_tab_rules::is_valid_drone(m_dm, m_drone_id)) return 0;
    return DR::get_atk_speed_with_option_plus_drone(m_dm, m_dm.myPlayerData, m_drone_id);
}

float get_reduce_target_enemy_def(const DataManager& m_dm, int m_drone_id) {
    return fvalue_with_plus(m_dm, m_drone_id);
}

float get_drone_turret_buff(const DataManager& m_dm, int m_drone_id) {
    return fvalue_with_plus(m_dm, m_drone_id);
}

std::string drone_stat_text(const DataManager& m_dm, int m_drone_id, const std::string& m_current) {
    if (!drone_tab_rules::is_valid_drone(m_dm, m_drone_id)) return m_current;
    const int id = m_drone_id;
    const auto& row = DR::row(m_dm, m_dm.myPlayerData, id);
    const int grade = m_dm.myPlayerData.drone_grade[static_cast<std::size_t>(id)];
    const auto& ui = m_dm.uILanguageData.ui_script;
    // Puts one extra argument at position 1, so a caller's second value reaches format_text as the
    // third. The list must hold at least one value, or begin() + 1 would point past its end.
    const auto text = [&](const std::string& m_format, std::vector<TextArg> m_args) {
        m_args.insert(m_args.begin() + 1, TextArg(""));
        return format_text(m_format, m_args);
    };
    const auto fighting = [&](int m_entry) {
        return text(text_entry(ui, m_entry),
                    {get_dmg_with_option_plus_drone(m_dm, id),
                     m_dm.m_atk_speed_str(get_atk_speed_with_option_plus_drone(m_dm, id))});
    };
    switch (id) {
        case DR::gun_drone:
        case DR::ice_drone:
        case DR::spread_drone:
        case DR::beam_drone:
            return fighting(60);
        case DR::medikit_drone: {
            // Enforcing shortens the interval by 0.1 per level: a timer of 8 at level 5 shows 7.5.
            const float every = row.timer - 0.1f * drone_plus_of(m_dm, id);
            const int kind = grade >= DR::double_medikit_grade ? 72 : 71;
            return text(text_entry(ui, 61), {every, text_entry(ui, kind)});
        }
        case DR::weaken_drone:
            return text(text_entry(ui, 62), {get_reduce_target_enemy_def(m_dm, id)});
        case DR::blade_drone:
            return fighting(63);
        case DR::turret_drone:
            // The turret's sentence leads with its buff where the fighting drones have their
            // damage.
            return text(text_entry(ui, 64),
                        {get_drone_turret_buff(m_dm, id),
                         m_dm.m_atk_speed_str(get_atk_speed_with_option_plus_drone(m_dm, id))});
        case DR::blade_drone2:
            return fighting(65);
        case DR::blade_drone3:
            return fighting(66);
        case DR::armour_drone: {
            // The casts keep the fraction: value1 of 30 with a base of 25 at level 3 gives 37.5.
            const float value =
                static_cast<float>(row.value1) +
                static_cast<float>(drone_base_row(m_dm, id).value1) * 0.1f * drone_plus_of(m_dm, id);
            // This format comes from the drone_name list, not from ui_script like the others.
            return text(text_entry(m_dm.uILanguageData.drone_name, 50), {value});
        }
        default:
            return m_current;
    }
}

}  // namespace chipstorm
