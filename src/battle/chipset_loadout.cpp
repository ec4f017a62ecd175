/*
 * Turns a loadout text into chipset picks, writes the picks into the player's data and turns
 * weapon types back into names for damage totals. parse_chipsets resolves each item against the
 * loaded chipset data and limits level and grade to what that data holds, so the static data must
 * be loaded first. apply_chipsets then stores grades and run levels and refreshes the robot if
 * there is one.
 */
#include "battle/chipset_loadout.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "battle/play_manager.hpp"
#include "combat/player1.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"

namespace chipstorm {
namespace {

// CHIPSET_ID names in id order.
constexpr std::array<std::string_view, CHIPSET_ID::count> chipset_names = {
    "DEFUALT_GUN",     "RIFLE_GUN",     "ROCKET_PUNCH",       "BIG_BATTERY",   "ATK_UP",
    "DEF_UP",          "MULTISHOT_GUN", "HEALING_UP_MEDIKIT", "CRT_ATK_UP",    "POISON_GAS_MINE",
    "TURRET_GUN",      "SPIKY_DISK",    "SHOT_GUN",           "LIFE_STOLEN",   "HIGHTECH_MINE",
    "TURRET_ROCKET",   "BOMBARDING",    "CRT_RATE_UP",        "FLAME_THROWER", "TURRET_ICE",
    "SNIPER_RIFLE",    "DODGE_UP",      "LAZER_GUN",          "TURRET_BEAM",   "SHILED",
    "ICE_PUNCH",       "TESLA_COIL",    "TURRET_HEALING",     "PLASMA_FIELD",  "SONIC_BOOM",
    "BLACK_HOLE_MINE", "TURRET_OVERKIT"};

struct TypeName {
    int type;
    std::string_view name;
};
// Read in both directions: chipset_of looks up a type by name, chipset_type_name a name by type. A
// type left out here can still be picked by chipset id or CHIPSET_ID name, and is reported as its
// number.
constexpr TypeName type_names[] = {{CHIPSET_TYPE::DEFAULT_GUN, "DEFAULT_GUN"},
                                   {CHIPSET_TYPE::SNIPER, "SNIPER"},
                                   {CHIPSET_TYPE::SHOT_GUN, "SHOT_GUN"},
                                   {CHIPSET_TYPE::PLASMA_FIELD, "PLASMA_FIELD"},
                                   {CHIPSET_TYPE::RIFLE_GUN, "RIFLE_GUN"},
                                   {CHIPSET_TYPE::LAZER_BEAM, "LAZER_BEAM"},
                                   {CHIPSET_TYPE::TESLA_COIL, "TESLA_COIL"},
                                   {CHIPSET_TYPE::FLAME_THROWER, "FLAME_THROWER"},
                                   {CHIPSET_TYPE::BOMBARDING, "BOMBARDING"},
                                   {CHIPSET_TYPE::SONIC_BOOM, "SONIC_BOOM"},
                                   {CHIPSET_TYPE::SHIELD, "SHIELD"},
                                   {CHIPSET_TYPE::ROCKET_PUNCH, "ROCKET_PUNCH"},
                                   {CHIPSET_TYPE::MULTISHOT, "MULTISHOT"},
                                   {CHIPSET_TYPE::ICE_PUNCH, "ICE_PUNCH"},
                                   {CHIPSET_TYPE::SPKIY_DISK, "SPKIY_DISK"},
                                   {CHIPSET_TYPE::TURRET_RIFLE, "TURRET_RIFLE"},
                                   {CHIPSET_TYPE::TURRET_ROCKET, "TURRET_ROCKET"},
                                   {CHIPSET_TYPE::TURRET_ICE, "TURRET_ICE"},
                                   {CHIPSET_TYPE::TURRET_BEAM, "TURRET_BEAM"},
                                   {CHIPSET_TYPE::TURRET_HEALING, "TURRET_HEALING"},
                                   {CHIPSET_TYPE::HIGHTECH_MINE, "HIGHTECH_MINE"},
                                   {CHIPSET_TYPE::BLACK_HOLE_MINE, "BLACK_HOLE_MINE"},
                                   {CHIPSET_TYPE::POISON_GAS_MINE, "POISON_GAS_MINE"}};

// The whole text must be one number: "5x", an empty text and a value too large for int all give
// none. "-1" does parse, so callers check the range themselves.
std::optional<int> number(std::string_view m_s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(m_s.data(), m_s.data() + m_s.size(), v);
    if (ec != std::errc{} || end != m_s.data() + m_s.size()) return std::nullopt;
    return v;
}

// Gives -1 for a chipset without grades, which all_weapon_chipsets uses to skip it. The id must
// already be in range.
int base_type(const DataManager& m_dm, int m_chipset) {
    const auto& grades = m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)].grade_data;
    return grades.empty() ? -1 : grades[0].type;
}

std::optional<int> chipset_of(std::string_view m_name, const DataManager& m_dm) {
    const int count = static_cast<int>(m_dm.chipsetInformData.chipsets.size());
    // A number is taken as an id and nothing else, so one out of range gives none and is not tried
    // as a name.
    if (auto id = number(m_name)) return *id >= 0 && *id < count ? id : std::nullopt;
    // A position in the name table is the chipset id, and the second bound keeps out names the
    // loaded data has no entry for. This table goes before the type names, so "SHOT_GUN", which is
    // in both, gives id 12.
    for (int c = 0; c < static_cast<int>(chipset_names.size()) && c < count; ++c)
        if (chipset_names[static_cast<std::size_t>(c)] == m_name) return c;
    for (const TypeName& t : type_names) {
        if (t.name != m_name) continue;
        // Several chipsets can share a weapon type; the lowest id wins.
        for (int c = 0; c < count; ++c)
            if (base_type(m_dm, c) == t.type) return c;
    }
    return std::nullopt;
}

// Levels count from 0, so six entries give 5. The max turns an empty list into 0 instead of -1.
int top_level(const DataManager& m_dm, int m_chipset) {
    const auto& levels = m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)].level_data;
    return std::max(static_cast<int>(levels.size()) - 1, 0);
}

}  // namespace

std::optional<std::vector<ChipsetPick>> parse_chipsets(std::string_view m_text, const DataManager& m_dm,
                                                       std::string& m_error) {
    // Recognised only as the whole text; inside a list "all" is looked up like any other name and
    // is not found.
    if (m_text == "all") return all_weapon_chipsets(m_dm);
    std::vector<ChipsetPick> picks;
    while (!m_text.empty()) {
        const std::size_t comma = m_text.find(',');
        const std::string_view item = m_text.substr(0, comma);
        m_text = comma == std::string_view::npos ? std::string_view{} : m_text.substr(comma + 1);
        // Skips empty items, so a trailing or doubled comma does no harm and an empty text gives
        // an empty list, not an error.
        if (item.empty()) continue;
        const std::size_t colon = item.find(':');
        const std::string_view name = item.substr(0, colon);
        const auto chipset = chipset_of(name, m_dm);
        if (!chipset) {
            m_error = "no chipset " + std::string(name);
            return std::nullopt;
        }
        // An item without a colon keeps level 1 and grade -1. For "TESLA_COIL:5,SNIPER_RIFLE:3:2"
        // the picks are {26, 5, -1} and {20, 3, 2}, if the data has that many levels and grades.
        ChipsetPick pick{*chipset, 1, -1};
        if (colon != std::string_view::npos) {
            const std::string_view rest = item.substr(colon + 1);
            const std::size_t colon2 = rest.find(':');
            const auto level = number(rest.substr(0, colon2));
            // No second colon means grade -1, but a second colon with nothing after it is an
            // error, because number() rejects the empty text. So is a third colon, which ends up
            // inside the grade text.
            const auto grade =
                colon2 == std::string_view::npos ? std::optional<int>(-1) : number(rest.substr(colon2 + 1));
            if (!level || *level < 0 || !grade || *grade < -1) {
                m_error = "bad level or grade in " + std::string(item);
                return std::nullopt;
            }
            // A level beyond the data is lowered to the top one and not refused, so
            // "TESLA_COIL:99" asks for the highest level. The grade below is treated the same way.
            pick.level = std::min(*level, top_level(m_dm, pick.chipset));
            const auto& grades =
                m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(pick.chipset)].grade_data;
            pick.grade = std::min(*grade, static_cast<int>(grades.size()) - 1);
        }
        picks.push_back(pick);
    }
    return picks;
}

std::vector<ChipsetPick> all_weapon_chipsets(const DataManager& m_dm) {
    std::vector<ChipsetPick> picks;
    for (int c = 0; c < static_cast<int>(m_dm.chipsetInformData.chipsets.size()); ++c) {
        const int t = base_type(m_dm, c);
        if (t < 0 || (t >= 40 && t <= 52)) continue;  // passives
        const auto& grades = m_dm.chipsetInformData.chipsets[static_cast<std::size_t>(c)].grade_data;
        // Chipsets without grades were skipped above, so the grade here is at least 0.
        picks.push_back({c, top_level(m_dm, c), static_cast<int>(grades.size()) - 1});
    }
    return picks;
}

// Picks are applied in order, so a later pick of the same chipset overrides the level of an
// earlier one.
void apply_chipsets(PlayManager& m_pm, DataManager& m_dm, const std::vector<ChipsetPick>& m_picks) {
    Player1Data& snap = m_dm.myPlayerData.player1_data;
    auto& grades = m_dm.myPlayerData.chipset_grade;
    for (const ChipsetPick& p : m_picks) {
        const auto c = static_cast<std::size_t>(p.chipset);
        // The level list is not grown: a pick beyond it is dropped before its grade is written, so
        // the two lists do not disagree.
        if (c >= snap.chipset_level.size()) continue;
        if (c >= grades.size()) grades.resize(c + 1, -1);
        // A pick without a grade keeps the one on record, so 2 stays 2, while -1 is raised to 0.
        grades[c] = p.grade >= 0 ? p.grade : std::max(grades[c], 0);
        snap.chipset_level[c] = p.level;
    }
    // Refreshed once after the loop, so the robot sees the complete loadout. Without a robot the
    // data is still written.
    if (auto* robot = m_pm._player1.get()) {
        robot->refreshBuff();
        robot->refreshWeapon();
    }
}

std::string chipset_type_name(int m_type) {
    for (const TypeName& t : type_names)
        if (t.type == m_type) return std::string(t.name);
    return std::to_string(m_type);
}

std::map<std::string, long long> dealt_by_type_name(const std::map<int, std::int64_t>& m_dealt) {
    std::map<std::string, long long> out;
    // Types without a name appear under their number, so their damage is still listed. The result
    // is ordered by name, not by type.
    for (const auto& [type, dmg] : m_dealt) out[chipset_type_name(type)] += static_cast<long long>(dmg);
    return out;
}

}  // namespace chipstorm
