/*
 * Signs the robot up for healing when it enters the field and off when it leaves or the field is
 * disabled. The field's own object handle is the key for both, so each removal matches its entry.
 */
#include "combat/healing_field.hpp"

#include "combat/player1.hpp"
#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void HealingField::on_trigger_enter(engine::GameObject& m_other) {
    if (!m_other.compare_tag("player1")) return;
    auto* robot = m_other.get_component<Player1>();
    if (!robot) return;
    target_player1 = robot->handle_as<Player1>();
    robot->insert_healing_field_data(game_object().handle(), healing_value);
}

void HealingField::on_trigger_exit(engine::GameObject& m_other) {
    if (!m_other.compare_tag("player1")) return;
    if (auto* robot = m_other.get_component<Player1>())
        robot->remove_healing_field_data(game_object().handle());
    target_player1 = {};
}

void HealingField::on_disable() {
    // The handle is empty if the robot has already left or been removed, and then nothing is done.
    if (auto* robot = target_player1.get()) robot->remove_healing_field_data(game_object().handle());
    target_player1 = {};
}

void HealingField::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("target_player1", target_player1);
}

}  // namespace chipstorm
