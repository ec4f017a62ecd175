#pragma once
// The drone numbers the lobby shows and the battle uses: damage D(id) and
// cool-down C(id) from the drone table, the grade and plus level of the record.
// A drone the tables cannot serve (unknown id, grade or plus out of range) is
// refused with the reason.

#include <optional>
#include <string>

#include "combat/chipset_live_data.hpp"

namespace chipstorm {

class DataManager;
struct PlayerData;
struct drone_grade_data;

namespace drone_rules {

inline constexpr int max_drone_plus = 23;
inline constexpr int gun_drone = 0;
inline constexpr int medikit_drone = 1;
inline constexpr int ice_drone = 2;
inline constexpr int weaken_drone = 3;
inline constexpr int blade_drone = 4;
inline constexpr int spread_drone = 5;
inline constexpr int turret_drone = 6;
inline constexpr int beam_drone = 7;
inline constexpr int blade_drone2 = 8;
inline constexpr int blade_drone3 = 9;
inline constexpr int armour_drone = 10;
inline constexpr int drone_kinds = 11;
inline constexpr int double_medikit_grade = 4;
inline constexpr float blade_slow_time = 0.3f;

[[nodiscard]] bool is_blade(int m_drone);
// Why the drone cannot fly in this run; empty when it can.
[[nodiscard]] std::string refusal(const DataManager& m_dm, const PlayerData& m_player, int m_drone);
// The drone's row at its current grade (the drone must pass refusal()).
[[nodiscard]] const drone_grade_data& row(const DataManager& m_dm, const PlayerData& m_player, int m_drone);
// O(id, o): option_amount over grade rows 1..drone_grade[id] whose grade_option is o.
[[nodiscard]] float option_sum(const DataManager& m_dm, const PlayerData& m_player, int m_drone,
                               int m_option);
// D(id), before truncation: Round2(P + P x O(id, 0) x 0.01).
[[nodiscard]] double get_dmg_with_option_plus_drone(const DataManager& m_dm, const PlayerData& m_player,
                                                    int m_drone);
// C(id): row timer x (1 - Min(O(id, 1), 60) x 0.01).
[[nodiscard]] float get_atk_speed_with_option_plus_drone(const DataManager& m_dm, const PlayerData& m_player,
                                                         int m_drone);
// The drone's own live entry made at set-up, or none for the drones the robot handles.
[[nodiscard]] std::optional<ChipsetLiveData> live_entry(const DataManager& m_dm, const PlayerData& m_player,
                                                        int m_drone);

}  // namespace drone_rules
}  // namespace chipstorm
