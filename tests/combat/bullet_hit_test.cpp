// A fired bullet meeting monster stand-ins through the physics world.

#include <gtest/gtest.h>

#include <vector>

#include "combat/battle_layers.hpp"
#include "combat/damage_target.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "player1_test_util.hpp"

namespace {

struct Hit {
    int damage;
    bool critical;
};

// Stands in for a monster behind the DamageTarget interface and records what reaches it, so the
// bullet's side of a hit can be checked without defence, stun or death getting in the way.
class MonsterStub : public engine::ComponentOf<MonsterStub>, public chipstorm::DamageTarget {
public:
    std::vector<Hit> hits;
    // The returned value is the damage that landed. Returning all of it gives the life steal
    // something to heal from.
    int dmg_event(int m_damage, bool m_critical_flag, bool, float, float, int) override {
        hits.push_back({m_damage, m_critical_flag});
        return m_damage;
    }
};

class BulletHits : public player1_test::RobotFixture {
protected:
    // Places a circle of radius 0.4 on the x axis: at x = 3 it covers 2.6 to 3.4. The two monsters
    // of a test at 3 and 6 therefore never overlap, and a bullet meets them one after the other.
    MonsterStub& monster_at(float m_x) {
        engine::GameObject& m = app.scene().create_object("monster");
        m.set_tag("enemy");
        m.set_layer(chipstorm::layer_monster);
        m.transform().set_position({m_x, 0, 0});
        m.add_component<engine::CircleCollider2D>(0.4f);
        return m.add_component<MonsterStub>();
    }
};

TEST_F(BulletHits, PlainAndPiercingShots) {
    struct Case {
        const char* name;
        bool piercing;
        std::size_t expected_second_hits;
        bool active_after;
    };
    const Case cases[] = {
        {"a plain bullet stops at the first monster", false, 0, false},
        {"a piercing bullet goes on", true, 1, true},
    };
    for (const Case& c : cases) {
        // Each case gets its own pool, robot and monsters, so a bullet or monster left from the
        // case before cannot add to the hits counted here.
        make_pool();
        chipstorm::Player1& robot = spawn_robot();
        MonsterStub& first = monster_at(3);
        MonsterStub& second = monster_at(6);
        robot.chipset_live_data[0].piercing_flag = c.piercing;
        robot.chipset_live_data[0].life_stolen = 10;
        // A known hp to start from, so that the check for life steal below can see a rise.
        run().current_hp = 50;
        // The counter keeps running from case to case, so the check below compares the difference
        // and not the total.
        const int before_impacts = battle.impacts;

        robot.fireBullet(0);
        // Has to last long enough for a piercing bullet to reach the second monster at x = 6.
        app.step_seconds(0.6f);

        ASSERT_EQ(first.hits.size(), 1u) << c.name;
        EXPECT_EQ(first.hits[0].damage, robot.chipset_live_data[0].atk_dmg) << c.name;
        EXPECT_FALSE(first.hits[0].critical) << c.name;
        EXPECT_EQ(second.hits.size(), c.expected_second_hits) << c.name;
        EXPECT_EQ(bullet->active_self(), c.active_after) << c.name;
        EXPECT_GE(battle.impacts - before_impacts, 1) << c.name;
        EXPECT_GT(run().current_hp, 50) << "life steal from the landed damage: " << c.name;
        app.scene().destroy(robot.game_object());
        app.scene().destroy(first.game_object());
        app.scene().destroy(second.game_object());
        app.scene().destroy(*battle.bullet_pool.get());
        app.step_frames(1);
    }
}

// Facing left is a half turn about y, which also turns the weapon mount under the robot, so local
// +x points to world -x. The cases put the monster in front of and behind the robot for both
// facings, above and below it, to show that the aim allows for that turn.
TEST_F(BulletHits, TheGunHitsOnEitherSideWhicheverWayTheRobotFaces) {
    struct Case {
        bool faces_left;
        float monster_x;
        float monster_y;
    };
    const Case cases[] = {{false, 3, 0}, {false, -3, 2}, {true, -3, 2}, {true, 3, -2}, {true, -2, -3}};
    for (const Case& c : cases) {
        make_pool();
        chipstorm::Player1& robot = spawn_robot();
        engine::GameObject& mount = app.scene().create_object("mount0", &robot.game_object());
        engine::GameObject& skin = app.scene().create_object("skin0", &mount);
        app.scene().create_object("look0", &skin);
        robot.weapon_trs = {mount.handle()};
        if (c.faces_left) robot.transform().set_local_euler_angles({0, 180, 0});
        MonsterStub& target = monster_at(c.monster_x);
        target.transform().set_position({c.monster_x, c.monster_y, 0});
        target.game_object()
            .add_component<chipstorm::EnemyMonster>();  // to be aimed at; the stub takes the hits
        // No fireBullet call is made: the robot finds the monster and shoots by itself during this
        // step. A much longer step could let a second shot land and break the exact count of one.
        app.step_seconds(1.3f);                         // one cool-down and the flight
        EXPECT_EQ(target.hits.size(), 1u) << (c.faces_left ? "facing left" : "facing right")
                                          << ", monster at " << c.monster_x << ", " << c.monster_y;
        app.scene().destroy(robot.game_object());
        app.scene().destroy(target.game_object());
        app.scene().destroy(*battle.bullet_pool.get());
        app.step_frames(1);
    }
}

// The bullet is in flight when its robot is destroyed, so on impact it has no owner left to take
// damage values from or to heal. It must still stop, but without dealing a hit.
TEST_F(BulletHits, ABulletOutlivingItsRobotHurtsNobody) {
    make_pool();
    chipstorm::Player1& robot = spawn_robot();
    MonsterStub& target = monster_at(3);
    robot.fireBullet(0);
    app.scene().destroy(robot.game_object());  // a revival replaces the robot mid-flight
    app.step_seconds(0.6f);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_FALSE(bullet->active_self()) << "the bullet still stops at the monster";
}

}  // namespace
