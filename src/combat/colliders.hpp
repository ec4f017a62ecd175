#pragma once
// Switching an object's own shapes on or off, whatever their kind: a dying monster or robot
// stops blocking and being hit, an area stops hurting.

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"

namespace chipstorm {

inline void set_colliders_enabled(engine::GameObject& m_obj, bool m_on) {
    for (engine::Collider2D* c : m_obj.get_components<engine::Collider2D>()) c->set_enabled(m_on);
}

}  // namespace chipstorm
