/*
 * Switches off an object tagged "ebullet" when it enters the trigger.
 */
#include "combat/wall.hpp"

#include "platform/core/game_object.hpp"

namespace chipstorm {

void Wall::on_trigger_enter(engine::GameObject& m_other) {
    if (m_other.compare_tag("ebullet")) m_other.set_active(false);
}

}  // namespace chipstorm
