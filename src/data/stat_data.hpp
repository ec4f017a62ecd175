#pragma once

#include <vector>

namespace chipstorm {

// One upgradeable stat: its value at level 0, 1, 2, ...
struct StatData {
    std::vector<float> level_value;
};

struct StatInformData {
    std::vector<StatData> stats;
};

}  // namespace chipstorm
