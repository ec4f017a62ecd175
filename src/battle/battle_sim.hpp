#pragma once
// A whole run without a window at a fixed 1/60 s frame, for the sim command,
// the determinism test and balancing: the battle world of BattleScenario on the
// shipped tables, an optional kiting autopilot and a one-line JSON result.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/chipset_loadout.hpp"
#include "battle/drone_loadout.hpp"
#include "battle/sim_bot_policy.hpp"

#include "combat/skill_tally.hpp"
#include "data/player_data.hpp"

namespace engine {
class PrefabLibrary;
enum class ShotLookup;
}  // namespace engine

namespace chipstorm {

struct SimOptions {
    int chapter = 0;
    bool epic = false;
    std::uint64_t seed = 1;
    bool bot = false;
    float max_seconds = 1200;                     // the longest timetables run over ten minutes
    std::optional<std::filesystem::path> record;  // one JSON line per simulated second
    // A stored player record to play with (stats, chipset grades and plus levels, loadout);
    // none: a new player's.
    std::optional<PlayerData> player_record;
    std::filesystem::path resources;  // empty: the default resources
    // With a library, the rendered game's battle templates instead of the code-built shapes.
    engine::PrefabLibrary* prefabs = nullptr;
    // How the shots find what they touch; none: the physics world's own choice.
    std::optional<engine::ShotLookup> shot_lookup;
    // The run's loadout; empty: a fresh run's (the default gun).
    std::vector<ChipsetPick> chipsets;
    // The drone loadout; empty: the record's (none on a fresh record).
    std::vector<DronePick> drones;
};

struct SimResult {
    std::string result;  // "clear", "defeat" or "timeout"
    int waves = 0;
    int level = 0;
    int kills = 0;
    std::vector<int> kills_by_minute;  // kills so far at the end of each whole simulated minute
    // When the first boss came (seconds, -1: none) and the kills in the minute before it: the
    // crowd at its thickest, before a boss-only stretch can thin it (-1: the boss came sooner).
    float boss_seconds = -1;
    int kills_before_boss = -1;
    int exp = 0;
    int rubies = 0;
    float hp = 0;
    float max_hp = 0;     // the robot's at the end
    float lowest_hp = 0;  // the least it had during the run
    float sim_seconds = 0;
    int frames = 0;
    double wall_seconds = 0;
    std::uint64_t state_hash = 0;             // positions, hit points and counters at the end
    SkillTally skills;                        // monster skills: uses and damage to the robot per type
    std::map<std::string, long long> damage;  // landed damage by chipset type name
    SimChoices choices;                       // what the policy chose
    std::vector<int> artifacts;               // held at the end
    // Per drone id: landed damage and healing (its medikits); per turret type name: damage
    // (also in damage) and healing (its field).
    std::map<int, std::pair<long long, long long>> drones;
    std::map<std::string, std::pair<long long, long long>> turrets;

    // One line; wall_seconds is the only field that differs between equal runs.
    [[nodiscard]] std::string to_json() const;
};

SimResult run_sim(const SimOptions& m_options);

}  // namespace chipstorm
