#pragma once
// A run's loadout given on the command line ("TESLA_COIL:5,SNIPER_RIFLE:3:2"):
// chipset (its CHIPSET_ID name, its weapon type's name or its id), run level and
// optional grade. The sim and --play-chapter start their robot with it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipstorm {

class DataManager;
class PlayManager;

struct ChipsetPick {
    int chipset = 0;
    int level = 1;
    int grade = -1;  // -1: what the record holds, at least 0
};

// The picks ("all": every weapon chipset at its top level and grade), or none with the reason.
std::optional<std::vector<ChipsetPick>> parse_chipsets(std::string_view m_text, const DataManager& m_dm,
                                                       std::string& m_error);
// Every weapon chipset at its top level and grade.
std::vector<ChipsetPick> all_weapon_chipsets(const DataManager& m_dm);
// Sets grades in the record and levels in the run, then refreshes the robot. Only the
// picked chipsets are placed (the default gun too, when it is not picked, keeps its level).
void apply_chipsets(PlayManager& m_pm, DataManager& m_dm, const std::vector<ChipsetPick>& m_picks);

// The CHIPSET_TYPE name of a type ("LAZER_BEAM"), or its number.
std::string chipset_type_name(int m_type);
// The run's dealt damage by type name.
std::map<std::string, long long> dealt_by_type_name(const std::map<int, std::int64_t>& m_dealt);

}  // namespace chipstorm
