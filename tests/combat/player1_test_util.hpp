/*
 * Supplies the scene, data and battle that the robot tests run on. RobotFixture owns the app, the
 * loaded tables and a StandInBattle that reads the same data manager. spawn_robot() builds a robot
 * and sets it up against that battle, whose overrides count the robot's calls or answer from the
 * record. make_pool() is optional and gives the battle one bullet to hand out.
 */
#pragma once
// A robot on a stand-in battle: small fixture tables, a record built in code,
// a pool of one bullet kind, and the calls the robot makes counted.

#include <gtest/gtest.h>

#include <memory>

#include "battle_context_stub.hpp"
#include "combat/battle_context.hpp"
#include "combat/battle_layers.hpp"
#include "combat/bullet.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "data/data_manager.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "player1_tables.hpp"

namespace player1_test {

using chipstorm::ObjHandle;

class StandInBattle : public combat_test::BattleContextStub {
public:
    // Not owned, and null until the fixture's SetUp runs. player_data() and player1_current_hp()
    // dereference it without a check.
    chipstorm::DataManager* dm = nullptr;
    int level = 1;
    int got_rd_calls = 0;
    int gameover_calls = 0;
    int monster_deaths = 0;
    int impacts = 0;
    int epic_clears = 0;
    ObjHandle bullet_pool;  // inactive children are free bullets

    const chipstorm::PlayerData& player_data() const override { return dm->myPlayerData; }
    int getLevel() const override { return level; }
    void set_got_rd(int, int) override { ++got_rd_calls; }
    void gameover_event() override { ++gameover_calls; }
    void monster_die(const chipstorm::MonsterInform&, engine::Vec3, bool, bool) override { ++monster_deaths; }
    chipstorm::DataManager* data_manager() override { return dm; }
    float player1_current_hp() const override { return dm->myPlayerData.player1_data.current_hp; }
    void epic_clear() override { ++epic_clears; }
    // Hands out the first inactive child, placed and turned before it becomes active. The handle
    // is empty if there is no pool or all of its bullets are in use, so with the single bullet of
    // make_pool() a second shot gets nothing until the first is switched off.
    ObjHandle get_pbullet(int, engine::Vec3 m_pos, engine::Quat m_rot) override {
        auto* pool = bullet_pool.get();
        if (!pool) return {};
        for (std::size_t i = 0; i < pool->child_count(); ++i) {
            engine::GameObject& b = pool->child(i);
            if (b.active_self()) continue;
            b.transform().set_position(m_pos);
            b.transform().set_rotation(m_rot);
            b.set_active(true);
            return b.handle();
        }
        return {};
    }
    ObjHandle get_pbullet_i(int, engine::Vec3, engine::Quat) override {
        // Only counts the request. The empty handle means no impact object ever exists in these
        // tests.
        ++impacts;
        return {};
    }
};

// A robot with its movement driver, set up on the stand-in battle.
class RobotFixture : public ::testing::Test {
protected:
    engine::HeadlessApp app;
    // Declared before battle, so it is destroyed after it and the battle's raw pointer stays valid
    // for the battle's whole life.
    std::unique_ptr<chipstorm::DataManager> dm = load_tables();
    StandInBattle battle;
    chipstorm::Player1* p1 = nullptr;
    chipstorm::Player1Movement* move = nullptr;

    chipstorm::PlayerData& record() { return dm->myPlayerData; }
    chipstorm::Player1Data& run() { return dm->myPlayerData.player1_data; }

    // A pool of one free bullet for chipset 0, kinematic like the shipped template.
    engine::GameObject* bullet = nullptr;
    void make_pool() {
        engine::GameObject& pool = app.scene().create_object("p_bullet0");
        battle.bullet_pool = pool.handle();
        engine::GameObject& b = app.scene().create_object("bullet", &pool);
        b.set_layer(chipstorm::layer_pbullet);
        b.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        b.add_component<engine::CircleCollider2D>(0.1f).set_trigger(true);
        b.add_component<chipstorm::Bullet>();
        // Switched off last, because inactive is what marks a bullet as free in get_pbullet().
        b.set_active(false);
        // Plain pointer to the newest pool's bullet. It must not be used once that pool is
        // destroyed.
        bullet = &b;
    }

    void SetUp() override {
        battle.dm = dm.get();
        battle.play_flag = true;
        record().statusOn = false;
    }

    // Both components must exist before they can be linked by handle, and the links are set before
    // initPlayer1 runs. A further call points p1 and move at the newest robot but leaves earlier
    // ones in the scene, so a test that wants a fresh robot destroys the old one itself.
    chipstorm::Player1& spawn_robot(bool m_revive = false) {
        engine::GameObject& robot = app.scene().create_object("robot");
        robot.set_tag("player1");
        move = &robot.add_component<chipstorm::Player1Movement>();
        p1 = &robot.add_component<chipstorm::Player1>();
        p1->_pMove = move->handle_as<chipstorm::Player1Movement>();
        move->_p1 = p1->handle_as<chipstorm::Player1>();
        p1->initPlayer1(&battle, &run(), m_revive);
        return *p1;
    }
};

}  // namespace player1_test
