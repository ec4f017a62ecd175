#pragma once

#include <vector>

namespace chipstorm {

// The server's record of one boss-challenge season.
struct SeasonData {
    int season = 0;
    std::vector<int> target;
    bool operator==(const SeasonData&) const = default;
};

}  // namespace chipstorm
