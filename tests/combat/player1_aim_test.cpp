// Targeting through the physics world, gun angles and weapon looks.

#include <gtest/gtest.h>

#include <cmath>

#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1_rules.hpp"
#include "data/identifiers.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "player1_test_util.hpp"

namespace {

class Player1Aim : public player1_test::RobotFixture {
protected:
    engine::GameObject* mount = nullptr;

    // One mount with one skin holding four looks.
    void add_mount() {
        mount = &app.scene().create_object("mount0");
        engine::GameObject& skin = app.scene().create_object("skin0", mount);
        for (int look = 0; look < 4; ++look) app.scene().create_object("look", &skin);
    }

    // The tests measure distance between centres, not to the collider's edge: monster_at(3) with
    // radius 0.4 must read as 3.0, not 2.6.
    chipstorm::EnemyMonster& monster_at(float m_x) {
        engine::GameObject& m = app.scene().create_object("monster");
        m.set_tag("enemy");
        m.set_layer(chipstorm::layer_monster);
        m.transform().set_position({m_x, 0, 0});
        m.add_component<engine::CircleCollider2D>(0.4f).set_trigger(true);
        return m.add_component<chipstorm::EnemyMonster>();
    }
};

// The spawner as the robot and a dying monster see it: the live list in spawn order
// and whether packs are still due.
class SpawnList : public chipstorm::CrowdContext {
public:
    chipstorm::BattleContext* battle = nullptr;
    chipstorm::BattleContext* battle_context() override { return battle; }
    void remove_spawned_enemy(const chipstorm::EnemyMonster& m) override {
        // Matches by object identity, so a handle whose monster is already gone gives null, never
        // equals &m and stays in the list.
        std::erase_if(spawned_enemy, [&](const auto& h) { return h.get() == &m; });
    }
    chipstorm::EnemyMonster* findHealMonster(engine::Vec3, float) override { return nullptr; }
    void SpawnMonster(int, chipstorm::ObjHandle, engine::Handle<chipstorm::EnemyMonster>) override {}
    void SpawnDevideMonster(int, chipstorm::ObjHandle) override {}
    engine::Vec3 get_monster_spawn_point() override { return {}; }
};

TEST_F(Player1Aim, NearestMonsterOutsideFlowerStateIsTheTarget) {
    add_mount();
    chipstorm::Player1& robot = spawn_robot();
    robot.weapon_trs = {mount->handle()};
    chipstorm::EnemyMonster& near = monster_at(3);
    chipstorm::EnemyMonster& far = monster_at(-5);
    app.step_frames(2);
    EXPECT_EQ(robot.m_nearestEnemy.get(), &near);
    EXPECT_TRUE(near.nearest_flag);
    EXPECT_NEAR(robot.m_nearest_distance, 3.0f, 1e-4f);

    // The monster at distance 3 is still closer than the one at 5, so only the flower state can
    // move the target to the far one, at negative x.
    near.flower_state = true;
    app.step_frames(1);
    EXPECT_EQ(robot.m_nearestEnemy.get(), &far);
    EXPECT_FALSE(near.nearest_flag) << "the old target's mark is cleared";
    EXPECT_LT(robot.dir.x, 0);

    // With both monsters gone the robot must end up with an empty target handle, and infinity
    // makes any comparison against a reach fail.
    app.scene().destroy(far.game_object());
    app.scene().destroy(near.game_object());
    app.step_frames(2);
    EXPECT_EQ(robot.m_nearestEnemy.get(), nullptr);
    EXPECT_TRUE(std::isinf(robot.m_nearest_distance)) << "no target reads as infinitely far";
}

TEST_F(Player1Aim, OnEqualDistancesTheEarlierSpawnedIsTheTarget) {
    add_mount();
    chipstorm::Player1& robot = spawn_robot();
    robot.weapon_trs = {mount->handle()};
    SpawnList crowd;
    crowd.battle = &battle;
    robot._eS = &crowd;
    chipstorm::EnemyMonster& right = monster_at(3);
    chipstorm::EnemyMonster& left = monster_at(-3);
    // Both monsters stand at distance 3. Running both list orders shows that the list decides,
    // because creation order and side stay the same while the expected target changes.
    for (chipstorm::EnemyMonster* first : {&right, &left}) {
        chipstorm::EnemyMonster* second = first == &right ? &left : &right;
        crowd.spawned_enemy = {first->handle_as<chipstorm::EnemyMonster>(),
                               second->handle_as<chipstorm::EnemyMonster>()};
        app.step_frames(1);
        EXPECT_EQ(robot.m_nearestEnemy.get(), first)
            << (first == &right ? "right" : "left") << " spawned first";
    }
}

TEST_F(Player1Aim, GunAnglesWrapIntoOneTurn) {
    struct Case {
        float in;
        float out;
    };
    // The results lie from 0 up to but not including 360, so a full turn reads as 0. For example,
    // -90 + 360 = 270 and 450 - 360 = 90.
    const Case cases[] = {{360, 0}, {-90, 270}, {45, 45}, {720, 0}, {-360, 0}, {450, 90}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(chipstorm::player1_rules::Clamp0360(c.in), c.out) << c.in;
}

TEST_F(Player1Aim, WeaponLookFollowsTotalRunLevel) {
    add_mount();
    chipstorm::Player1& robot = spawn_robot();
    robot.weapon_trs = {mount->handle()};
    struct Case {
        int level;
        bool shown;
        int look;
    };
    // The shown looks fit level / 3 in whole numbers, held at 3: level 5 gives 1, level 6 gives 2,
    // and level 14 would give 4 but stays on the last look. Level 0 hides the mount, so its -1 is
    // never compared.
    const Case cases[] = {{1, true, 0}, {2, true, 0}, {3, true, 1},  {5, true, 1},
                          {6, true, 2}, {9, true, 3}, {14, true, 3}, {0, false, -1}};
    for (const Case& c : cases) {
        run().chipset_level[0] = c.level;
        robot.refreshWeapon();
        EXPECT_EQ(mount->active_self(), c.shown) << "level " << c.level;
        if (c.shown) {
            EXPECT_EQ(robot.w_index[0], c.look) << "level " << c.level;
        }
    }
}

TEST_F(Player1Aim, DefaultGunFiresOnItsTimerAtATargetInReach) {
    struct Case {
        float monster_x;
        bool fired;
    };
    const Case cases[] = {{3, true}, {12, false}};  // reach 8
    for (const Case& c : cases) {
        make_pool();
        // The shot is watched leaving the pool, not landing.
        engine::PhysicsWorld::of(app.scene())
            .set_layer_collision(chipstorm::layer_pbullet, chipstorm::layer_monster, false);
        chipstorm::Player1& robot = spawn_robot();
        chipstorm::EnemyMonster& target = monster_at(c.monster_x);
        // 0.9 s stays under the 1 s cool-down and the next 0.2 s brings the total to 1.1 s, so the
        // bullet's state is read on both sides of the moment the gun may fire.
        app.step_seconds(0.9f);
        EXPECT_FALSE(bullet->active_self()) << "cool-down of 1 s not over at x " << c.monster_x;
        app.step_seconds(0.2f);
        EXPECT_EQ(bullet->active_self(), c.fired) << "x " << c.monster_x;
        // Robot, monster and pool all go before the next case. A monster left at x 3 would still
        // be in reach 8 and make the gun fire in the case that expects no shot.
        app.scene().destroy(robot.game_object());
        app.scene().destroy(target.game_object());
        app.scene().destroy(*battle.bullet_pool.get());
        app.step_frames(1);
    }
}

TEST_F(Player1Aim, TouchingMonstersArmTheirAttackAndBombsBlowUp) {
    struct Case {
        const char* name;
        int type;
        bool explosion_area;
        bool blows_up;
    };
    const Case cases[] = {
        {"a plain monster attacks", chipstorm::MONSTER_TYPE::BASIC, true, false},
        {"a bomb blows up at once", chipstorm::MONSTER_TYPE::SUITSIDE_BOMB, true, true},
        {"a bomb without its area only attacks", chipstorm::MONSTER_TYPE::SUITSIDE_BOMB, false, false},
    };
    chipstorm::Player1& robot = spawn_robot();
    for (const Case& c : cases) {
        chipstorm::EnemyMonster& m = monster_at(2);
        m.my_monster_inform.type = c.type;
        m.current_hp = 10;
        // The explosion area is what separates the two bomb cases: with etc_tr left unset, the
        // same monster type only arms its attack.
        if (c.explosion_area) m.etc_tr = app.scene().create_object("area", &m.game_object()).handle();
        // The battle and its counters are shared by the cases, so each case compares against the
        // count taken just before its own contact.
        const int deaths = battle.monster_deaths;
        robot.on_trigger_enter(m.game_object());
        EXPECT_TRUE(m.atk_flag) << c.name;
        EXPECT_EQ(battle.monster_deaths - deaths, c.blows_up ? 1 : 0) << c.name;
        // A blow-up takes the HP to 0 and disables the component, while a monster that merely
        // attacks keeps its 10 HP and stays enabled.
        EXPECT_EQ(m.current_hp, c.blows_up ? 0 : 10) << c.name;
        EXPECT_EQ(m.enabled(), !c.blows_up) << c.name;
        robot.on_trigger_exit(m.game_object());
        EXPECT_FALSE(m.atk_flag) << "contact over: " << c.name;
    }
}

TEST_F(Player1Aim, ABomberBlownUpByContactDiesOnceAndCanEndAnEpicChapter) {
    struct Case {
        const char* name;
        bool spawning;
        int clears;
    };
    const Case cases[] = {{"last monster of the chapter", false, 1}, {"packs still to come", true, 0}};
    record().epic_flag = true;
    SpawnList crowd;
    crowd.battle = &battle;
    chipstorm::Player1& robot = spawn_robot();
    robot._eS = &crowd;
    for (const Case& c : cases) {
        chipstorm::EnemyMonster& m = monster_at(2);
        m.my_monster_inform.type = chipstorm::MONSTER_TYPE::SUITSIDE_BOMB;
        m.current_hp = 10;
        m._pM = &battle;
        m._es = &crowd;
        m.etc_tr = app.scene().create_object("area", &m.game_object()).handle();
        // The monster is the only live entry, so its death leaves the list empty. Whether the
        // chapter then counts as cleared depends on spawning_flag alone.
        crowd.spawned_enemy = {m.handle_as<chipstorm::EnemyMonster>()};
        crowd.spawning_flag = c.spawning;
        const int deaths = battle.monster_deaths;
        const int clears = battle.epic_clears;
        robot.on_trigger_enter(m.game_object());
        // The contact has already killed the monster, so this hit must add neither a second death
        // nor a second clear. The exact differences checked below would show either.
        m.dmg_event(5, false, false, 0, 0, 0);  // a bullet landing in the same step
        EXPECT_EQ(battle.monster_deaths - deaths, 1) << c.name;
        EXPECT_EQ(battle.epic_clears - clears, c.clears) << c.name;
    }
}

}  // namespace
