/*
 * Turns the command line's drone text into picks and writes them into the player record. Parsing
 * checks form and count and touches no record, so a bad argument is reported before anything
 * changes; applying then relies on that count.
 */
#include "battle/drone_loadout.hpp"

#include <charconv>

#include "data/player_data.hpp"

namespace chipstorm {
namespace {

// from_chars stops at the first character that is no digit, so the end check is what turns down
// "4x"; a number too large for int fails through ec.
bool read_int(std::string_view m_text, int& m_out) {
    const auto* end = m_text.data() + m_text.size();
    const auto [ptr, ec] = std::from_chars(m_text.data(), end, m_out);
    return ec == std::errc{} && ptr == end && !m_text.empty();
}

}  // namespace

std::optional<std::vector<DronePick>> parse_drones(std::string_view m_text, std::string& m_error) {
    std::vector<DronePick> picks;
    while (!m_text.empty()) {
        const auto comma = m_text.find(',');
        const std::string_view item = m_text.substr(0, comma);
        m_text = comma == std::string_view::npos ? std::string_view{} : m_text.substr(comma + 1);
        int values[3] = {0, 0, 0};
        std::string_view rest = item;
        int n = 0;
        for (; n < 3 && !rest.empty(); ++n) {
            const auto colon = rest.find(':');
            if (!read_int(rest.substr(0, colon), values[n])) break;
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
        // "0:4" stops at n = 2 and "1:2:3:4" leaves "4" over, so both are refused.
        if (n != 3 || !rest.empty()) {
            m_error = "--drones wants ID:GRADE:LEVEL,..., not '" + std::string(item) + "'";
            return std::nullopt;
        }
        picks.push_back({values[0], values[1], values[2]});
    }
    if (picks.size() > static_cast<std::size_t>(drone_slots)) {
        m_error = "--drones takes at most 3 drones";
        return std::nullopt;
    }
    return picks;
}

// Needs at most drone_slots picks, which parse_drones ensures, as slots is indexed by pick.
// Unfilled slots stay at -1. An id beyond the grade or plus table still takes its slot but writes
// nothing there.
void apply_drones(PlayerData& m_player, const std::vector<DronePick>& m_picks) {
    std::vector<int> slots(drone_slots, -1);
    for (std::size_t s = 0; s < m_picks.size(); ++s) {
        const DronePick& p = m_picks[s];
        slots[s] = p.drone;
        if (p.drone < 0) continue;
        const auto d = static_cast<std::size_t>(p.drone);
        if (d < m_player.drone_grade.size()) m_player.drone_grade[d] = p.grade;
        if (d < m_player.drone_plus.size()) m_player.drone_plus[d] = p.plus;
    }
    if (m_player.placed_drones.empty()) m_player.placed_drones.resize(1);
    m_player.placed_drones[0].drones = slots;
    m_player.current_placed_drone = 10;
}

}  // namespace chipstorm
