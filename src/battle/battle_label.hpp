#pragma once
// Marks a Text of a battle panel as one entry of a language list (by its number
// in UILanguageData::list_names); the battle manager writes it when the panel opens,
// so the panels read in the record's language also without the lobby.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class BattleLabel : public engine::ComponentOf<BattleLabel> {
public:
    int list = 1;  // ui2_obj
    int entry = 0;
};

}  // namespace chipstorm
