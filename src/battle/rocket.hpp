#pragma once
// The rocket at the end of a won chapter: the robot's touch tells the battle it arrived.

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class Rocket : public engine::ComponentOf<Rocket> {
public:
    BattleContext* _pM = nullptr;

    void on_trigger_enter(engine::GameObject& m_other) override;
};

}  // namespace chipstorm
