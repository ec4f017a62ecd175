#pragma once
// check-prefabs registers the engine's components itself; the game's own come
// through this hook, which main (or the game's start-up code) sets before the
// commands run. Unset, only engine components are known.

#include "platform/prefab/component_registry.hpp"

namespace cli {

using RegisterComponents = void (*)(engine::ComponentRegistry& registry);

RegisterComponents& game_component_registration();

}  // namespace cli
