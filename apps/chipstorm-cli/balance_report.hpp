#pragma once
// The balance sweep's figures: one row per profile, chapter and mode from the
// runs' JSON lines, printed as a table, written as CSV and drawn as an SVG.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/json.hpp"

namespace cli {

struct BalanceRow {
    std::string profile;
    int chapter = 0;
    bool epic = false;
    int runs = 0;
    int clears = 0;
    double median_minutes = 0;
    double median_waves = 0;
    double kills_per_minute = 0;    // all kills over all simulated minutes
    double first_minute_kills = 0;  // median kills in a run's first minute
    double last_minute_kills = 0;   // median kills in a run's last whole minute (runs of two or more)
    double near_boss_kills = 0;     // median kills in the minute before the first boss (runs that reach it)
    double median_level = 0;
    double datachips = 0;  // mean paid per run
    double rubies = 0;
    std::map<std::string, long long> damage;           // landed damage by chipset type
    std::map<std::string, long long> hurt_in_defeats;  // robot damage by monster skill, lost runs only
    [[nodiscard]] double clear_rate() const { return runs ? static_cast<double>(clears) / runs : 0; }
};

std::vector<BalanceRow> summarize(const std::vector<engine::Json>& m_lines);

// Damage share per chipset type over every run of the sweep.
std::map<std::string, double> damage_shares(const std::vector<BalanceRow>& m_rows);

void print_table(std::ostream& m_out, const std::vector<BalanceRow>& m_rows);
void write_csv(std::ostream& m_out, const std::vector<BalanceRow>& m_rows);
// Clear rate per chapter, one line per profile and mode.
void write_svg(std::ostream& m_out, const std::vector<BalanceRow>& m_rows);

// The bounds of a quick sweep (a JSON list of {profile, epic, chapters: [a, b],
// and any of clear_rate_min/max, minutes_min/max, waves_min, kills_per_minute_min});
// one line per row outside them.
std::vector<std::string> check_bounds(const std::vector<BalanceRow>& m_rows, const engine::Json& m_bounds);

}  // namespace cli
