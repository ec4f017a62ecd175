#pragma once

#include <vector>

namespace chipstorm {

// One drone loadout: -1 = empty slot, -2 = locked slot.
struct PlacedDrones {
    std::vector<int> drones = {-1, -1, -2};
    bool operator==(const PlacedDrones&) const = default;
};

}  // namespace chipstorm
