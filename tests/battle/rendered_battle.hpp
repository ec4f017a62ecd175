#pragma once
// The shipped tables and the battle prefabs of the rendered game, for tests on
// the real templates and panels.

#include <memory>

#include "battle/battle_components.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm::test {

struct RenderedBattle {
    engine::HeadlessApp app;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};

    void load() {
        engine::register_engine_components(registry);
        register_enemy_components(registry);
        register_player1_components(registry);
        register_battle_components(registry);
        prefabs = std::make_unique<engine::PrefabLibrary>(
            registry, engine::Resources(engine::Resources::default_root()));
        dm.LoadStaticData();
    }
};

}  // namespace chipstorm::test
