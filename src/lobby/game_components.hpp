#pragma once
// The game's components for the prefab loader, next to the engine's own.

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

void register_game_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
