// Every monster and boss row has a template that loads, with its parts wired
// and the animator parameters the monsters drive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "battle/battle_sim.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/core/harness.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "rendered_battle.hpp"

namespace chipstorm {
namespace {

class BattlePrefabs : public ::testing::Test, public test::RenderedBattle {
protected:
    void SetUp() override { load(); }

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
            EXPECT_TRUE(std::any_of(params.begin(), params.end(), [&](const auto& q) { return q.name == p; }))
                << p;
        app.scene().destroy_immediate(obj);
    }
};

TEST_F(BattlePrefabs, OneLoadableTemplatePerMonsterAndBossRow) {
    ASSERT_FALSE(dm.monsterInformData.monsters.empty());
    for (const auto& row : dm.monsterInformData.monsters) expect_monster("monster_" + std::to_string(row.id));
    for (std::size_t b = 0; b < dm.bossInformData.monsters.size(); ++b)
        expect_monster("boss_" + std::to_string(b));
}

TEST_F(BattlePrefabs, RobotHasItsMountsAndStepPoint) {
    auto made = prefabs->instantiate_template(app.scene(), "battle/robot");
    ASSERT_TRUE(made) << made.error().text();
    auto* p1 = made.object()->get_component<Player1>();
    ASSERT_NE(p1, nullptr);
    ASSERT_EQ(p1->weapon_trs.size(), 4u);
    for (const auto& mount : p1->weapon_trs) {
        ASSERT_TRUE(mount);
        ASSERT_GE(mount->child_count(), 1u);  // skin 0
        // Shots leave from the current look's muzzle, one child of the skin per look.
        EXPECT_EQ(mount->child(0).child_count(), 4u);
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
    at.transform().set_position(battle.play_manager().player1_obj->transform().position() +
                                engine::Vec3{1.2f, 0, 0});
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
    // Level-ups that raise the maximum heal the robot, so the lowest point tells.
    EXPECT_LT(a.lowest_hp, 300.0f) << "monsters and their shots reach the robot";
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.kills, b.kills);
}

class BattleOnPrefabs : public BattlePrefabs {
protected:
    std::unique_ptr<BattleScenario> battle;

    void SetUp() override {
        BattlePrefabs::SetUp();
        BattleScenarioOptions options;
        options.prefabs = prefabs.get();
        battle = std::make_unique<BattleScenario>(app.scene(), dm, options);
        battle->play_manager().initPlay(false, false, false);
        battle->play_manager().set_pause(false);
    }

    engine::Vec3 robot_at() const { return battle->play_manager().player1_obj->transform().position(); }

    // Spawns the first monster row of the kind beside the robot (or far from it) and returns it.
    EnemyMonster* spawn_kind(int m_type, float m_dx) {
        const auto& rows = dm.monsterInformData.monsters;
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.type == m_type; });
        if (row == rows.end()) return nullptr;
        auto& at = app.scene().create_object("at");
        at.transform().set_position(robot_at() + engine::Vec3{m_dx, 0, 0});
        battle->spawner().SpawnMonster(static_cast<int>(row - rows.begin()), at.handle(), {});
        app.step_seconds(0.05f);  // summons land on the next frame
        for (const auto& h : battle->spawner().spawned_enemy)
            if (h && h->my_monster_inform.id == row->id) return h.get();
        return nullptr;
    }
};

// Touching a box or an event object opens it once: collider off, first child hidden, moved aside.
TEST_F(BattleOnPrefabs, TouchingAFieldObjectOpensIt) {
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box ? "box" : "event_obj");
        PlayManager& pm = battle->play_manager();
        if (box)
            pm.spawn_box(robot_at() + engine::Vec3{3, 0, 0});
        else
            pm.spawn_field_obj();
        ASSERT_GT(pm.box_ptr->child_count(), 0u);
        engine::GameObject& obj = pm.box_ptr->child(0);
        obj.transform().set_position(robot_at() + engine::Vec3{0.4f, 0, 0});
        app.step_seconds(0.3f);
        // Each opens its panel; leaving it resumes the battle for the next one.
        EXPECT_TRUE(box ? pm.artifact_offer_shown() : pm.event_shown());
        if (box) {
            pm.hide_new_artifact_panel();
        } else {
            pm.event_select_event(0);
            pm.hide_event_panel();
        }
        EXPECT_FALSE(pm.pause_flag);
        EXPECT_EQ(obj.parent(), pm.box_opened_ptr.get());
        auto* collider = obj.get_component<engine::BoxCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->enabled());
        ASSERT_GT(obj.child_count(), 0u);
        EXPECT_FALSE(obj.child(0).active_self());
    }
}

// A hit shows a monster's own bar; death hides it.
TEST_F(BattleOnPrefabs, AMonstersBarShowsWhenHitAndHidesOnDeath) {
    EnemyMonster* m = spawn_kind(MONSTER_TYPE::BASIC, 6);
    ASSERT_NE(m, nullptr);
    engine::GameObject* bar = m->hp_fill_tr->parent()->parent();
    m->dmg_event(1, false, false, 0, 0, 0);
    EXPECT_TRUE(bar->active_self());
    m->dmg_event(1000000, false, false, 0, 0, 0);
    EXPECT_FALSE(bar->active_self());
}

// A suicide bomber that reaches the robot blows up through its explosion area.
TEST_F(BattleOnPrefabs, ABomberBesideTheRobotBlowsUpAndHurtsIt) {
    app.step_seconds(4.0f);  // past the robot's start-up grace
    const float hp = battle->play_manager().player1_current_hp();
    EnemyMonster* bomber = spawn_kind(MONSTER_TYPE::SUITSIDE_BOMB, 1.2f);
    ASSERT_NE(bomber, nullptr);
    app.step_seconds(1.0f);
    EXPECT_LT(battle->play_manager().player1_current_hp(), hp);
}

// The robot's hit points move through the rendered templates: a shooter's bullets take some,
// a medikit under the robot gives them back.
TEST_F(BattleOnPrefabs, ShotsHurtAndMedikitsHealTheRobot) {
    app.step_seconds(4.0f);  // past the robot's start-up grace
    PlayManager& pm = battle->play_manager();
    const float full = pm.player1_current_hp();
    EnemyMonster* shooter = spawn_kind(MONSTER_TYPE::SHOOTER, 4);
    ASSERT_NE(shooter, nullptr);
    shooter->zero_point = {};  // aim dead on
    shooter->fireBullet();
    app.step_seconds(1.5f);
    const float hurt = pm.player1_current_hp();
    ASSERT_LT(hurt, full) << "a shooter's bullets reach the robot";
    battle->spawner().clearSpawner();
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        pm.player1_dmg_event(100, 0, false, 0);
        const float before = pm.player1_current_hp();
        ASSERT_LT(before, full);
        ObjHandle kit = pm.get_medi_obj(type);
        ASSERT_TRUE(kit);
        kit->transform().set_position(robot_at());
        app.step_seconds(0.3f);
        EXPECT_GT(pm.player1_current_hp(), before);
    }
}

// A dormant flower shows its bud until the robot comes within its range, then its open bloom.
TEST_F(BattleOnPrefabs, ADormantFlowerOpensWhenTheRobotComesNear) {
    EnemyMonster* flower = spawn_kind(MONSTER_TYPE::FLOWER, 20);
    ASSERT_NE(flower, nullptr);
    app.step_seconds(0.2f);
    ASSERT_TRUE(flower->flower_state);
    const std::string bud = flower->my_sprite_r->sprite();
    flower->transform().set_position(robot_at() + engine::Vec3{2, 0, 0});
    app.step_seconds(0.5f);
    EXPECT_FALSE(flower->flower_state);
    EXPECT_NE(flower->my_sprite_r->sprite(), bud);
}

// A monster bullet's impact hides itself, so the next hit reuses it instead of cloning another.
TEST_F(BattleOnPrefabs, AnImpactHidesAndIsReused) {
    PlayManager& pm = battle->play_manager();
    ObjHandle first = pm.get_ebullet_impact(0);
    ASSERT_TRUE(first);
    first->set_active(true);
    app.step_seconds(0.5f);
    EXPECT_FALSE(first->active_self());
    EXPECT_EQ(pm.get_ebullet_impact(0).get(), first.get());
}

// A killed divider leaves the monsters it splits into at its split point.
// A beam boss's beam animation switches its beam area on, which reaches a robot in front of it.
TEST_F(BattleOnPrefabs, ABossBeamHurtsTheRobotInFront) {
    app.step_seconds(4.0f);  // past the robot's start-up grace
    battle->spawner().clearSpawner();
    const auto& bosses = dm.bossInformData.monsters;
    const auto& skills = dm.monsterSkillInformData.monster_skills;
    constexpr int beam_skill = 10;
    std::size_t b = 0;
    const auto has_beam = [&](const MonsterInform& m_row) {
        for (int id : {m_row.skill_id1, m_row.skill_id2, m_row.skill_id3})
            if (id >= 0 && static_cast<std::size_t>(id) < skills.size() && skills[id].type == beam_skill)
                return true;
        return false;
    };
    while (b < bosses.size() && !has_beam(bosses[b])) ++b;
    ASSERT_LT(b, bosses.size());
    auto made = prefabs->instantiate(app.scene(), "battle/boss_" + std::to_string(b));
    ASSERT_TRUE(made) << made.error().text();
    engine::GameObject& obj = *made.object();
    obj.transform().set_position(robot_at() - engine::Vec3{4, 0, 0});
    obj.set_active(true);
    auto* boss = obj.get_component<EnemyMonster>();
    boss->InitMonster(bosses[b], &battle->spawner(), battle->play_manager().player1_obj, false, false);
    const float hp = battle->play_manager().player1_current_hp();
    ASSERT_TRUE(boss->beam_bullet_splash);
    boss->beam_bullet_splash->atk_dmg = 40;  // the beam skill sets its damage from the skill row
    boss->my_anim->set_trigger("shot_beam");
    app.step_seconds(1.0f);
    EXPECT_LT(battle->play_manager().player1_current_hp(), hp);
}

TEST_F(BattleOnPrefabs, AKilledDividerSplits) {
    EnemyMonster* divider = spawn_kind(MONSTER_TYPE::DEVIDER, 8);
    ASSERT_NE(divider, nullptr);
    const int split_row = divider->my_monster_inform.etc_value;
    divider->dmg_event(1000000, false, false, 0, 0, 0);
    app.step_seconds(0.5f);
    const auto& rows = dm.monsterInformData.monsters;
    ASSERT_LT(static_cast<std::size_t>(split_row), rows.size());
    const auto& crowd = battle->spawner().spawned_enemy;
    EXPECT_TRUE(std::any_of(crowd.begin(), crowd.end(), [&](const auto& h) {
        return h && h->my_monster_inform.id == rows[static_cast<std::size_t>(split_row)].id;
    }));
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
