#pragma once
// Shared by the tests that play on the game's battle templates: the component
// registry they load with, and a monster that stands still where a test wants it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "battle/chipset_loadout.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/core/harness.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm::test {

inline engine::ComponentRegistry& battle_registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        register_enemy_components(r);
        register_player1_components(r);
        register_battle_components(r);
        return r;
    }();
    return registry;
}

// A basic monster with the hit points, standing still at the offset from the robot.
inline EnemyMonster* still_monster_at(engine::HeadlessApp& m_app, BattleScenario& m_battle,
                                      const DataManager& m_dm, engine::Vec3 m_offset, int m_hp) {
    const auto& rows = m_dm.monsterInformData.monsters;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.type == MONSTER_TYPE::BASIC; });
    const engine::Vec3 robot = m_battle.play_manager().player1_obj->transform().position();
    // Made far away and toughened before it walks into any weapon.
    auto& at = m_app.scene().create_object("at");
    at.transform().set_position(robot + engine::Vec3{25, 25, 0});
    const std::size_t before = m_battle.spawner().spawned_enemy.size();
    m_battle.spawner().SpawnMonster(static_cast<int>(row - rows.begin()), at.handle(), {});
    m_app.step_seconds(0.05f);  // summons land on the next frame
    const auto& crowd = m_battle.spawner().spawned_enemy;
    if (crowd.size() <= before) return nullptr;
    EnemyMonster* m = crowd.back().get();
    m->current_hp = m->max_hp = m_hp;
    m->move_speed = 0;
    m->transform().set_position(robot + m_offset);
    engine::PhysicsWorld::of(m_app.scene()).sync_transforms();
    return m;
}

// A battle on the game's templates without its timetable, with only the given chipsets placed;
// m_record may change the record before the run starts.
class TemplateBattle : public ::testing::Test {
public:
    engine::HeadlessApp app;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    std::unique_ptr<BattleScenario> battle;

    void start_battle(const std::string& m_chipsets, const std::function<void(PlayerData&)>& m_record = {}) {
        prefabs = std::make_unique<engine::PrefabLibrary>(battle_registry(), dm.resources());
        dm.LoadStaticData();
        if (m_record) m_record(dm.myPlayerData);
        BattleScenarioOptions options;
        options.prefabs = prefabs.get();
        battle = std::make_unique<BattleScenario>(app.scene(), dm, options);
        pm().initPlay(false, false, false);
        pm().set_pause(false);
        battle->spawner().clearSpawner();  // the test brings its own monsters
        std::string error;
        auto picks = parse_chipsets(m_chipsets, dm, error);
        ASSERT_TRUE(picks) << error;
        apply_chipsets(pm(), dm, *picks);
    }

    PlayManager& pm() { return battle->play_manager(); }
    Player1& robot() { return *pm()._player1.get(); }
    engine::Vec3 robot_at() { return pm().player1_obj->transform().position(); }
};

}  // namespace chipstorm::test
