#pragma once
// Marks a pooled medikit as dropped by a drone, so the healing it gives counts
// for that drone. The mark goes when the medikit goes back to its pool.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class DroneMedikit : public engine::ComponentOf<DroneMedikit> {
public:
    int drone_id = -1;

    void on_disable() override { drone_id = -1; }
};

}  // namespace chipstorm
