/*
 * Turns the drone table and the player's record into the numbers a drone fights with. refusal
 * checks id, grade and plus level and gives the reason for a failure; the lookups after it index
 * the tables directly and count on that check having passed. live_entry builds on the damage and
 * cool-down formulas, which in turn combine the row of the current grade with the options gathered
 * up to that grade.
 */
#include "combat/drone_rules.hpp"

#include <algorithm>

#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"

namespace chipstorm::drone_rules {
namespace {

// Lets callers choose what a missing record entry means: -1 makes refusal reject it, while 0
// counts as no plus levels.
int at_or(const std::vector<int>& m_values, int m_index, int m_fallback) {
    return m_index >= 0 && m_index < static_cast<int>(m_values.size())
               ? m_values[static_cast<std::size_t>(m_index)]
               : m_fallback;
}

const DroneInform& drone_of(const DataManager& m_dm, int m_drone) {
    return m_dm.droneInformData.drones[static_cast<std::size_t>(m_drone)];
}

}  // namespace

bool is_blade(int m_drone) {
    return m_drone == blade_drone || m_drone == blade_drone2 || m_drone == blade_drone3;
}

// The order matters: the id is proven to be in the table, with at least one grade, before drone_of
// indexes it. The returned text is empty only when all tests pass.
std::string refusal(const DataManager& m_dm, const PlayerData& m_player, int m_drone) {
    const auto& drones = m_dm.droneInformData.drones;
    const std::string name = "drone " + std::to_string(m_drone);
    if (m_drone < 0 || m_drone >= static_cast<int>(drones.size()) ||
        drones[static_cast<std::size_t>(m_drone)].grade_data.empty())
        return name + " is not in the drone table";
    if (m_drone >= drone_kinds) return name + " has no battle role";
    const int grade = at_or(m_player.drone_grade, m_drone, -1);
    const int grades = static_cast<int>(drone_of(m_dm, m_drone).grade_data.size());
    if (grade < 0 || grade >= grades)
        return name + " grade " + std::to_string(grade) + " is outside 0.." + std::to_string(grades - 1);
    const int plus = at_or(m_player.drone_plus, m_drone, -1);
    if (plus < 0 || plus > max_drone_plus)
        return name + " plus level " + std::to_string(plus) + " is outside 0.." +
               std::to_string(max_drone_plus);
    return {};
}

// The reference points into the data manager's table and is valid only as long as that table is
// unchanged.
const drone_grade_data& row(const DataManager& m_dm, const PlayerData& m_player, int m_drone) {
    return drone_of(m_dm, m_drone)
        .grade_data[static_cast<std::size_t>(m_player.drone_grade[static_cast<std::size_t>(m_drone)])];
}

float option_sum(const DataManager& m_dm, const PlayerData& m_player, int m_drone, int m_option) {
    const auto& grades = drone_of(m_dm, m_drone).grade_data;
    // The clamp keeps the loop inside the table, and a missing grade gives -1, so the sum is 0.
    // Grade row 0 never contributes. At grade 3, with rows 1 to 3 giving option 0 by 10, option 1
    // by 5 and option 0 by 15, option 0 sums to 25.
    const int top = std::min(at_or(m_player.drone_grade, m_drone, -1), static_cast<int>(grades.size()) - 1);
    float sum = 0;
    for (int g = 1; g <= top; ++g)
        if (grades[static_cast<std::size_t>(g)].grade_option == m_option)
            sum += grades[static_cast<std::size_t>(g)].option_amount;
    return sum;
}

double get_dmg_with_option_plus_drone(const DataManager& m_dm, const PlayerData& m_player, int m_drone) {
    const auto& grades = drone_of(m_dm, m_drone).grade_data;
    const double plus = at_or(m_player.drone_plus, m_drone, 0);
    // Plus levels each add a tenth of the lowest grade's damage, not the current one's. With 100
    // at grade 0, 150 now and plus 3, p is 180; a damage option of 25 then makes 225.
    const double p = grades[0].value1 * 0.1 * plus + row(m_dm, m_player, m_drone).value1;
    return Round2nd(p + p * option_sum(m_dm, m_player, m_drone, 0) * 0.01);
}

float get_atk_speed_with_option_plus_drone(const DataManager& m_dm, const PlayerData& m_player, int m_drone) {
    // The cap keeps at least 40% of the cool-down: a timer of 2 with options of 75 gives 0.8, not
    // 0.5.
    const float o = std::min(option_sum(m_dm, m_player, m_drone, 1), 60.0f);
    return row(m_dm, m_player, m_drone).timer * (1 - o * 0.01f);
}

std::optional<ChipsetLiveData> live_entry(const DataManager& m_dm, const PlayerData& m_player, int m_drone) {
    // Fields a case does not set keep their struct defaults, so crit and life steal stay 0 for
    // drones.
    ChipsetLiveData e;
    e.drone_id = m_drone;
    const drone_grade_data& r = row(m_dm, m_player, m_drone);
    const auto damage = [&] {
        // The fraction is dropped here, after rounding: 225.75 becomes 225.
        return static_cast<int>(get_dmg_with_option_plus_drone(m_dm, m_player, m_drone));
    };
    const auto cool = [&] { return get_atk_speed_with_option_plus_drone(m_dm, m_player, m_drone); };
    switch (m_drone) {
        case gun_drone:
        case spread_drone:
            e.chipset_type = CHIPSET_TYPE::DEFAULT_GUN;
            e.atk_dmg = damage();
            e.chipset_target_timer = cool();
            e.atk_range = r.range;
            return e;
        case medikit_drone:
            e.chipset_type = CHIPSET_TYPE::MEDIKIT_DRONE;
            // Each plus level takes off a tenth of a second, and grade options do not count: 10 s
            // at plus 23 gives 7.7 s.
            e.chipset_target_timer =
                r.timer - 0.1f * static_cast<float>(at_or(m_player.drone_plus, m_drone, 0));
            return e;
        case ice_drone:
            e.chipset_type = CHIPSET_TYPE::TURRET_ICE;
            e.atk_dmg = damage();
            // The area hits as hard as the direct shot, so it must follow the atk_dmg line.
            e.splash_dmg = e.atk_dmg;
            e.chipset_target_timer = cool();
            e.atk_range = r.range;
            e.ice_hole_life_time = r.fvalue1;
            return e;
        case blade_drone:
        case blade_drone2:
        case blade_drone3:
            e.chipset_type = CHIPSET_TYPE::DEFAULT_DRONE;
            e.atk_dmg = damage();
            e.chipset_target_timer = cool();
            if (m_drone == blade_drone3) e.ice_hole_life_time = blade_slow_time;
            return e;
        case beam_drone:
            e.chipset_type = CHIPSET_TYPE::DEFAULT_DRONE;
            e.atk_dmg = damage();
            e.chipset_target_timer = cool();
            e.atk_range = r.range;
            e.atk_dmg2 = r.value2;
            return e;
        default:
            // Reached by the weaken, turret and armour drones; with no entry, Drone1 only follows
            // its point.
            return std::nullopt;
    }
}

}  // namespace chipstorm::drone_rules
