#pragma once
// The stat roulette's rules: price, allowance by chapter progress and the
// weighted draw of the stat to raise.

#include <vector>

#include "data/data_manager.hpp"
#include "platform/base/random.hpp"

namespace chipstorm::stat_rules {

inline constexpr int stat_count = 16;
inline constexpr int group_size = 4;
inline constexpr int draw_attempts = 1000;

// The highest level of every stat: the first stat's list of values, less its level 0.
[[nodiscard]] int max_level(const DataManager& m_dm);
// Upgrades bought in all (the levels of the sixteen stats).
[[nodiscard]] int total(const DataManager& m_dm);
// At most 5 x L + 3 upgrades, L the latest opened chapter.
[[nodiscard]] int allowance(const DataManager& m_dm);
// Datachips for the next upgrade; the last price once the list ends.
[[nodiscard]] int price(const DataManager& m_dm);
// The stat's level as the screen reads it (0 when the record has no entry).
[[nodiscard]] int level(const std::vector<int>& m_levels, int m_stat);

// Some stat can still rise (once all are at the top the draw has nothing to give).
[[nodiscard]] bool any_below_max(const std::vector<int>& m_levels, int m_max_level);

// One stat of ids m_min to m_max - 1: 30 % any, else the first with the lowest level.
[[nodiscard]] int get_random_stat(const std::vector<int>& m_levels, int m_min, int m_max,
                                  engine::Random& m_random);
// The stat to raise: a weighted group, then a stat in it, below the highest level;
// -1 when every stat is at the highest level.
[[nodiscard]] int get_m_t_r_num(const std::vector<int>& m_levels, int m_max_level, engine::Random& m_random);

}  // namespace chipstorm::stat_rules
