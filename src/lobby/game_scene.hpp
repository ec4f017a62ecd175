#pragma once
// The one game scene: DataManager as a scene service, then prefab "scene"
// with MurvaneManager at its root holding every manager and screen.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/base/save_store_opening.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm {

struct GameSceneOptions {
    // Where the record is kept; none uses the scene's SaveStore service (the
    // harness's), and without one a store in memory.
    std::unique_ptr<engine::SaveStore> store;
    // How that store opened: anything but ok is told to the player once at start-up.
    engine::StoreHealth store_health = engine::StoreHealth::ok;
    // Ends the app (the quit screen's yes); none does nothing beyond the log.
    std::function<void()> quit;
    // The comfort options' file, beside the record; empty keeps them in memory.
    std::filesystem::path settings_file;
};

// The library must know the game's components (register_game_components).
engine::PrefabResult build_game_scene(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                                      GameSceneOptions m_options = {});

class DataManager;
// The spawner, pools and battle templates under the scene's playWorldObj, driven by
// its PlayManager; build_game_scene calls it.
void build_battle_world(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs, engine::GameObject& m_root,
                        DataManager& m_dM);

}  // namespace chipstorm
