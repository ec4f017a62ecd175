#pragma once
// A drone loadout given on the command line ("0:4:5,7:2:0"): drone id, grade and
// plus level per slot, at most three. Written into the record before the run, so
// the robot's set-up places them as it places the lobby's loadout (and leaves out,
// with its log line, what the tables cannot serve).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipstorm {

struct PlayerData;

struct DronePick {
    int drone = 0;
    int grade = 0;
    int plus = 0;
};

inline constexpr int drone_slots = 3;

// The picks, or none with the reason (only the form is checked here).
std::optional<std::vector<DronePick>> parse_drones(std::string_view m_text, std::string& m_error);
// The record's first loadout becomes the picks (all three slots open) and is the current one.
void apply_drones(PlayerData& m_player, const std::vector<DronePick>& m_picks);

}  // namespace chipstorm
