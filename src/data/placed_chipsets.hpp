#pragma once

#include <vector>

namespace chipstorm {

// One chipset loadout: ten slots of chipset ids, -1 = empty.
struct PlacedChipsets {
    std::vector<int> chipsets = {0, 1, 2, 3, 6, -1, -1, -1, -1, -1};
    bool operator==(const PlacedChipsets&) const = default;
};

}  // namespace chipstorm
