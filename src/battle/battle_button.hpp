#pragma once
// Marks a Button of a battle panel with the battle manager's operation it runs
// (`action` with `arg`) and the key that presses it while its panel is on top.
// The battle manager binds every one of its panels' buttons from this table.

#include <string>

#include "platform/core/component_of.hpp"

namespace chipstorm {

class BattleButton : public engine::ComponentOf<BattleButton> {
public:
    std::string action;
    int arg = 0;
    std::string key;     // "digit1", "enter", "space"; empty: none
    bool bound = false;  // its handler is on the Button
};

}  // namespace chipstorm
