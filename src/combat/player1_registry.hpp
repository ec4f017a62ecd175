#pragma once
// Prefab names of the robot's components: Player1, Player1Movement, Bullet.

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

void register_player1_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
