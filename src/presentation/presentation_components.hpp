#pragma once
// Prefab names of the presentation components.

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

void register_presentation_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
