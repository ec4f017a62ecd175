#pragma once
// The numbers and the stat line of the drone detail: the lobby's reading of
// the values the battle flies with (from the battle's own drone rules).

#include <string>

#include "data/data_manager.hpp"

namespace chipstorm {

// Sum of option_amount over grades 1 to the drone's grade whose option is m_target_option.
[[nodiscard]] float get_grade_amount_drone(const DataManager& m_dm, int m_target_drone, int m_target_option);
[[nodiscard]] float get_dmg_with_option_plus_drone(const DataManager& m_dm, int m_drone_id);
[[nodiscard]] float get_atk_speed_with_option_plus_drone(const DataManager& m_dm, int m_drone_id);
[[nodiscard]] float get_reduce_target_enemy_def(const DataManager& m_dm, int m_drone_id);
[[nodiscard]] float get_drone_turret_buff(const DataManager& m_dm, int m_drone_id);

// The stat line of drone m_drone_id; m_current for a drone that has none (the text stays).
[[nodiscard]] std::string drone_stat_text(const DataManager& m_dm, int m_drone_id,
                                          const std::string& m_current);

}  // namespace chipstorm
