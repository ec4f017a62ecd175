/*
 * Points the robot's movement at this area while the robot is inside: entering stores this object
 * in the movement's vacuum_tr, and leaving or switching off the area ends that through release().
 */
#include "combat/vacuum.hpp"

#include "combat/enemy_monster.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void Vacuum::on_trigger_enter(engine::GameObject& other) {
    if (!other.compare_tag("player1")) return;
    auto* move = other.get_component<Player1Movement>();
    if (!move) return;
    move->vacuum_tr = game_object().handle();
    pulled_ = move->handle_as<Player1Movement>();
}

void Vacuum::on_trigger_exit(engine::GameObject& other) {
    if (other.compare_tag("player1")) release();
}

void Vacuum::on_disable() {
    release();
}

// A second call, such as a disable after an exit, finds pulled_ empty and changes nothing.
void Vacuum::release() {
    // Another area may have taken the robot meanwhile; only our own pull ends.
    if (auto* move = pulled_.get(); move && move->vacuum_tr.get() == &game_object()) move->vacuum_tr = {};
    pulled_ = {};
}

void Vacuum::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("my_enemy", my_enemy);
}

}  // namespace chipstorm
