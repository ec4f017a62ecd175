// Every monster and boss row has a template that loads, with its parts wired
// and the animator parameters the monsters drive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "battle/battle_sim.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm {
namespace {

class BattlePrefabs : public ::testing::Test {
protected:
    engine::HeadlessApp app;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};

    void SetUp() override {
        engine::register_engine_components(registry);
        register_enemy_components(registry);
        register_player1_components(registry);
        register_battle_components(registry);
        prefabs = std::make_unique<engine::PrefabLibrary>(registry, engine::Resources(engine::Resources::default_root()));
        dm.LoadStaticData();
    }

    void expect_monster(const std::string& m_name) {
        SCOPED_TRACE(m_name);
        auto made = prefabs->instantiate_template(app.scene(), "battle/" + m_name);
        ASSERT_TRUE(made) << made.error().text();
        engine::GameObject& obj = *made.object();
        EXPECT_EQ(obj.tag(), "enemy");
        auto* m = obj.get_component<EnemyMonster>();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->rb);
        EXPECT_TRUE(m->my_sprite_r);
        ASSERT_TRUE(m->my_anim);
        ASSERT_TRUE(m->hp_fill_tr);
        EXPECT_NE(m->hp_fill_tr->parent()->parent(), nullptr);  // the bar is the fill's grandparent
        const auto& params = m->my_anim->controller()->parameters;
        for (const char* p : {"alive", "move", "dmg", "atk", "shockwave", "charge_attack"})
            EXPECT_TRUE(std::any_of(params.begin(), params.end(), [&](const auto& q) { return q.name == p; })) << p;
        app.scene().destroy_immediate(obj);
    }
};

TEST_F(BattlePrefabs, OneLoadableTemplatePerMonsterAndBossRow) {
    ASSERT_FALSE(dm.monsterInformData.monsters.empty());
    for (const auto& row : dm.monsterInformData.monsters) expect_monster("monster_" + std::to_string(row.id));
    for (std::size_t b = 0; b < dm.bossInformData.monsters.size(); ++b) expect_monster("boss_" + std::to_string(b));
}

TEST_F(BattlePrefabs, RobotHasItsMountsAndStepPoint) {
    auto made = prefabs->instantiate_template(app.scene(), "battle/robot");
    ASSERT_TRUE(made) << made.error().text();
    auto* p1 = made.object()->get_component<Player1>();
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(p1->weapon_trs.size(), 4u);
    for (const auto& mount : p1->weapon_trs) {
        ASSERT_TRUE(mount);
        EXPECT_GE(mount->child_count(), 1u);  // the current skin's look
    }
    EXPECT_TRUE(p1->step_pos_tr);
    EXPECT_TRUE(p1->_pMove);
}

TEST_F(BattlePrefabs, BattleFromPrefabsSpawnsAnimatedMonstersAwayFromTheRobot) {
    BattleScenarioOptions options;
    options.prefabs = prefabs.get();
    BattleScenario battle(app.scene(), dm, options);
    battle.play_manager().initPlay(false, false, false);
    battle.play_manager().set_pause(false);
    app.step_seconds(4.0f);
    const auto& crowd = battle.spawner().spawned_enemy;
    ASSERT_FALSE(crowd.empty());
    const engine::Vec3 robot = battle.play_manager().player1_obj->transform().position();
    for (const auto& h : crowd) {
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->my_anim);
        const engine::Vec3 p = h->transform().position();
        EXPECT_GT((p.x - robot.x) * (p.x - robot.x) + (p.y - robot.y) * (p.y - robot.y), 4.0f);
    }
}

// Monsters and the robot are both solid: the touch that starts a monster's contact attack
// must still reach the robot in the rendered battle.
TEST_F(BattlePrefabs, AMonsterBesideTheRobotStartsItsContactAttack) {
    BattleScenarioOptions options;
    options.prefabs = prefabs.get();
    BattleScenario battle(app.scene(), dm, options);
    battle.play_manager().initPlay(false, false, false);
    battle.play_manager().set_pause(false);
    auto& at = app.scene().create_object("at");
    at.transform().set_position(battle.play_manager().player1_obj->transform().position() + engine::Vec3{1.2f, 0, 0});
    battle.spawner().SpawnMonster(0, at.handle(), {});
    app.step_seconds(1.0f);
    const auto& crowd = battle.spawner().spawned_enemy;
    EXPECT_TRUE(std::any_of(crowd.begin(), crowd.end(), [](const auto& h) { return h && h->atk_flag; }));
}

// The rendered game's templates in a whole headless run: the robot fights, gets hurt and the
// run repeats exactly, like the plain-shape run the other tools use.
TEST_F(BattlePrefabs, SimOnTheRenderedTemplatesFightsAndRepeats) {
    SimOptions options;
    options.chapter = 0;
    options.seed = 3;
    options.bot = true;
    options.max_seconds = 120;
    options.prefabs = prefabs.get();
    const SimResult a = run_sim(options);
    const SimResult b = run_sim(options);
    EXPECT_GT(a.kills, 0);
    EXPECT_LT(a.hp, 300.0f) << "monsters and their shots reach the robot";
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.kills, b.kills);
}

TEST_F(BattlePrefabs, FieldTemplatesLoad) {
    for (const char* name : {"bullet_player", "bullet_enemy", "impact_enemy", "ruby", "ruby2", "medikit",
                             "medikit2", "box", "event_obj", "rocket", "arena", "hud", "step_effect"}) {
        auto made = prefabs->instantiate_template(app.scene(), std::string("battle/") + name);
        EXPECT_TRUE(made) << name << ": " << (made ? "" : made.error().text());
    }
}

}  // namespace
}  // namespace chipstorm
