#pragma once
// The game itself on the desktop: the game scene with the record kept in the
// player's data folder, and the quit screen closing the window.

#include "platform/core/scene.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm {

// The library must know the game's components (register_game_components).
engine::PrefabResult start_game(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs);

}  // namespace chipstorm
