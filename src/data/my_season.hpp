#pragma once

#include <vector>

namespace chipstorm {

// A boss-challenge season as the player has played it.
struct MySeason {
    int season = 0;
    std::vector<int> target;  // the season's boss list
    std::vector<bool> get_reward_flag = std::vector<bool>(3, false);
    std::vector<float> clear_sec = std::vector<float>(3, 0.0f);  // latest clear time per boss
    bool operator==(const MySeason&) const = default;
};

}  // namespace chipstorm
