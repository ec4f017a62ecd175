/*
 * Sets what the next stat upgrade costs, how many upgrades chapter progress permits and which stat
 * rises. The draw picks a group of four stats first, then a stat inside it. Nothing is stored
 * here: levels, data and the random source come from the caller.
 */
#include "lobby/stat_rules.hpp"

#include <algorithm>

namespace chipstorm::stat_rules {

int max_level(const DataManager& m_dm) {
    const auto& stats = m_dm.statInformData.stats;
    if (stats.empty() || stats[0].level_value.empty()) return 0;
    return static_cast<int>(stats[0].level_value.size()) - 1;
}

int level(const std::vector<int>& m_levels, int m_stat) {
    if (m_stat < 0 || m_stat >= static_cast<int>(m_levels.size())) return 0;
    return m_levels[static_cast<std::size_t>(m_stat)];
}

int total(const DataManager& m_dm) {
    return m_dm.get_stat_up_cnt();
}

int allowance(const DataManager& m_dm) {
    return 5 * m_dm.get_latest_opened_chapter() + 3;
}

int price(const DataManager& m_dm) {
    if (!m_dm.gameInform || m_dm.gameInform->stat_upgrade_prices.empty()) return 0;
    const auto& prices = m_dm.gameInform->stat_upgrade_prices;
    // An empty list has to return earlier, or the upper bound would be -1. With three prices, a
    // total of 5 reads index 2.
    const int at = std::clamp(total(m_dm), 0, static_cast<int>(prices.size()) - 1);
    return prices[static_cast<std::size_t>(at)];
}

bool any_below_max(const std::vector<int>& m_levels, int m_max_level) {
    for (int s = 0; s < stat_count; ++s)
        if (level(m_levels, s) < m_max_level) return true;
    return false;
}

int get_random_stat(const std::vector<int>& m_levels, int m_min, int m_max, engine::Random& m_random) {
    if (m_random.range(0, 100) < 30) return m_random.range(m_min, m_max);
    int choice = m_min;
    for (int s = m_min; s < m_max; ++s)
        if (level(m_levels, s) < level(m_levels, choice)) choice = s;
    // Levels 2, 3, 2, 3 settle on m_min below; 2, 2, 3, 3 go to the random pick, because the
    // neighbour is no higher.
    if (choice != m_min) return choice;
    if (level(m_levels, m_min) < level(m_levels, m_min + 1)) return m_min;
    return m_random.range(m_min, m_max);
}

int get_m_t_r_num(const std::vector<int>& m_levels, int m_max_level, engine::Random& m_random) {
    for (int attempt = 0; attempt < draw_attempts; ++attempt) {
        const int r = m_random.range(0, 100);
        // Rolls of 0 to 99 weigh the groups 51, 30, 15 and 4.
        const int group = r <= 50 ? 0 : r <= 80 ? 1 : r <= 95 ? 2 : 3;
        const int stat = get_random_stat(m_levels, group * group_size, (group + 1) * group_size, m_random);
        if (level(m_levels, stat) < m_max_level) return stat;
    }
    // Draws can keep landing on stats at the top, so this scan guarantees an answer.
    for (int s = 0; s < stat_count; ++s)
        if (level(m_levels, s) < m_max_level) return s;
    return -1;  // every stat at the top
}

}  // namespace chipstorm::stat_rules
