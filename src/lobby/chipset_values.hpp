#pragma once
// The numbers and texts of the chipset detail: grade bonuses, the thirteen
// displayed values (the lobby's own reading of what the battle uses), the
// type text and the option rows.

#include <string>

#include "data/data_manager.hpp"

namespace chipstorm {

// Sum of option_amount over grades 1 to the chipset's grade whose option is m_target_option.
[[nodiscard]] float get_grade_amount(const DataManager& m_dm, int m_target_chipset, int m_target_option);

[[nodiscard]] float get_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id, int m_chipset_level);
[[nodiscard]] float get_spdmg_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                               int m_chipset_level);
[[nodiscard]] float get_mine_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                  int m_chipset_level);
[[nodiscard]] float get_turret_dmg_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                    int m_chipset_level);
[[nodiscard]] float get_shield_time_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                     int m_chipset_level);
[[nodiscard]] float get_icy_time_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                  int m_chipset_level);
[[nodiscard]] float get_atk_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                   int m_chipset_level);
[[nodiscard]] float get_turret_atk_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                          int m_chipset_level);
[[nodiscard]] float get_circle_speed_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                      int m_chipset_level);
[[nodiscard]] float get_cooltime_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                  int m_chipset_level);
[[nodiscard]] float get_turret_cooltime_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                         int m_chipset_level);
[[nodiscard]] float get_turret_time_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                     int m_chipset_level);
[[nodiscard]] float get_blackhole_time_with_option_plus(const DataManager& m_dm, int m_chipset_id,
                                                        int m_chipset_level);

// The type text of chipset m_chipset_id at level m_chipset_level; m_current for the
// types that have none (the text stays as it was).
[[nodiscard]] std::string type_text(const DataManager& m_dm, int m_chipset_id, int m_chipset_level,
                                    const std::string& m_current);
// An option row: "+10" or "-10" put into the text, 0 leaves it as written; a
// locked row gets the suffix of its grade.
[[nodiscard]] std::string option_text(const DataManager& m_dm, const std::string& m_grade_option_str,
                                      int m_option_amount, bool m_lock_flag, int m_grade);

}  // namespace chipstorm
