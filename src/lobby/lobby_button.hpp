#pragma once
// Names the lobby operation a Button runs; the lobby connects every one of
// them below its object when it wakes, so screens need no code of their own.

#include <string>

#include "platform/core/component_of.hpp"

namespace chipstorm {

class LobbyButton : public engine::ComponentOf<LobbyButton> {
public:
    // A name from the lobby's action table (murvane_wiring.cpp).
    std::string action;
    int arg = 0;
};

}  // namespace chipstorm
