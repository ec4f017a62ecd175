#pragma once
// The healing turret's field: the robot standing in it heals healing_value per
// second (counted by the robot's repair clock).

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace chipstorm {

class Player1;

class HealingField : public engine::ComponentOf<HealingField> {
public:
    float healing_value = 1;
    engine::Handle<Player1> target_player1;

    void on_trigger_enter(engine::GameObject& m_other) override;
    void on_trigger_exit(engine::GameObject& m_other) override;
    // A field that goes away lets go of the robot.
    void on_disable() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
