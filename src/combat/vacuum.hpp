#pragma once
// A monster's vacuum area: while the robot stands in it, the robot's movement is
// drawn toward the area's centre.

#include "combat/player1_movement.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class EnemyMonster;

class Vacuum : public engine::ComponentOf<Vacuum> {
public:
    engine::Handle<EnemyMonster> my_enemy;

    void on_trigger_enter(engine::GameObject& other) override;
    void on_trigger_exit(engine::GameObject& other) override;
    // An area switched off hears no exit of its own, so it lets go of the robot here.
    void on_disable() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    void release();
    engine::Handle<Player1Movement> pulled_;
};

}  // namespace chipstorm
