#pragma once
// Prefab names of the battle's own components.

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

void register_battle_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
