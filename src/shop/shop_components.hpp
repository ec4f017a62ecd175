#pragma once

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

// ShopManager and the gacha screens.
void register_shop_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
