/*
 * Reports the rocket's arrival when an object tagged player1 enters its trigger.
 */
#include "battle/rocket.hpp"

namespace chipstorm {

void Rocket::on_trigger_enter(engine::GameObject& m_other) {
    if (_pM && m_other.compare_tag("player1")) _pM->arrived_rocket();
}

}  // namespace chipstorm
