// Monster shots: the volley patterns, the bullet's hit and impact, the thrown
// bullet, and damage areas that hurt the robot once per activation.
#include <algorithm>
#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "combat/wall.hpp"
#include "enemy_test_util.hpp"

namespace enemy_test {
namespace {

// Turns the active bullets of a pool into a sorted list of flight directions in degrees, counted
// from +x. A velocity of (2.5, 4.33) has length 5 and gives 60. Rounding to whole degrees allows
// an exact comparison with the expected list, and sorting makes the order of the pool irrelevant.
std::vector<float> flying_angles(const std::vector<ObjHandle>& m_pool) {
    std::vector<float> out;
    for (const auto& b : m_pool) {
        // Bullets still waiting in the pool are inactive and have no part in the volley.
        if (!b->active_self()) continue;
        const engine::Vec2 v = b->get_component<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.length(), 5.0f, 1e-3f);  // the row's bullet_speed
        out.push_back(std::round(std::atan2(v.y, v.x) * 180.0f / 3.14159265f));
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct VolleyCase {
    const char* name;
    int id;
    int pool_size;
    std::vector<float> expect_angles;  // robot straight up: aim 90
};

void PrintTo(const VolleyCase& c, std::ostream* os) {
    *os << c.name;
}

class Volleys : public MonsterBattle, public ::testing::WithParamInterface<VolleyCase> {};

// The robot stands at (0, 5) and the monster at the origin, so the straight aim is atan2(5, 0) =
// 90 degrees and the spread of each row shows as offsets from 90.
TEST_P(Volleys, EachBulletLeavesAtItsOffset) {
    const VolleyCase& c = GetParam();
    for (int i = 0; i < c.pool_size; ++i) pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    robot->transform().set_position({0, 5, 0});
    EnemyMonster& m = spawn(c.id);
    // A spawned monster may carry a random aim offset, as row 1000 does. Without clearing it the
    // angles would not be whole, repeatable numbers.
    m.zero_point = {};
    m.fireBullet();
    EXPECT_EQ(flying_angles(battle.ebullets), c.expect_angles);
    for (const auto& b : battle.ebullets) {
        if (b->active_self()) {
            EXPECT_EQ(b->get_component<chipstorm::Bullet_e>()->atk_dmg, 9);
        }
    }
}

// Row 41 spreads by -30, 0 and +30 degrees around 90. With two bullets in the pool it fires the
// first two of these, 60 and 90, and leaves out the third instead of failing.
INSTANTIATE_TEST_SUITE_P(Monster, Volleys,
                         ::testing::Values(VolleyCase{"shooter", 4, 4, {90}},
                                           VolleyCase{"tri_shooter", 41, 4, {60, 90, 120}},
                                           VolleyCase{"tri_shooter_short_pool", 41, 2, {60, 90}},
                                           VolleyCase{"basic_never_shoots", 1, 4, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice is random, so each volley may match any of the three patterns. Their offsets from 90
// are 0 and 30; 20 and 40; and 0, 25 and 50, to both sides. Six pooled bullets are enough for the
// largest pattern of five.
TEST_F(MonsterBattle, RandomShooterFiresOneOfItsThreePatterns) {
    for (int i = 0; i < 6; ++i) pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    robot->transform().set_position({0, 5, 0});
    EnemyMonster& m = spawn(42);
    m.zero_point = {};
    const std::vector<std::vector<float>> patterns{{60, 90, 120}, {50, 70, 110, 130}, {40, 65, 90, 115, 140}};
    for (int volley = 0; volley < 6; ++volley) {
        m.fireBullet();
        const auto angles = flying_angles(battle.ebullets);
        EXPECT_NE(std::find(patterns.begin(), patterns.end(), angles), patterns.end());
        // Puts the bullets back, so the next volley finds a full pool and flying_angles sees that
        // volley alone.
        for (const auto& b : battle.ebullets) b->set_active(false);
    }
}

// The volley is due 0.1 s after the call and the shooter is killed before that. The delayed shot
// must not depend on the monster staying alive; 0.2 s is enough to see it leave.
TEST_F(MonsterBattle, AVolleyOnItsWayStillLeavesAfterTheShootersDeath) {
    pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    robot->transform().set_position({0, 5, 0});
    EnemyMonster& m = spawn(4);
    m.fire_bullet_invoke(0.1f);
    m.dmg_event(9999, false, false, 0, 0, 0);
    app.step_seconds(0.2f);
    EXPECT_TRUE(battle.ebullets[0]->active_self());
}

TEST_F(MonsterBattle, NoRobotNoVolley) {
    pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    EnemyMonster& m = spawn(4);
    // Removed at once and not at the end of the frame, so fireBullet already finds no robot to aim
    // at.
    app.scene().destroy_immediate(*robot);
    m.fireBullet();
    EXPECT_FALSE(battle.ebullets[0]->active_self());
}

// AttackPlayer is called directly, which leaves physics out of it. The robot takes the bullet's
// own 15 damage with the slow and type set on the bullet, while the impact that appears at the
// bullet's place carries the separate splash damage of 6.
TEST_F(MonsterBattle, BulletHitsTheRobotThenLeavesItsImpact) {
    auto& bullet = pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    auto& impact = pooled<chipstorm::BulletSplash_e>("impact", battle.impacts);
    bullet.game_object().set_active(true);
    bullet.game_object().transform().set_position({2, 3, 0});
    bullet.type = 3;
    bullet.slow_amount = 1.5f;
    bullet.init_bullet(0, 15, &battle);
    bullet.splash_dmg = 6;
    bullet.AttackPlayer();

    EXPECT_EQ(battle.robot_hits, (std::vector<RobotHit>{{15, 1.5f, true, 3}}));
    EXPECT_FALSE(bullet.game_object().active_self());
    EXPECT_TRUE(impact.game_object().active_self());
    EXPECT_EQ(impact.game_object().transform().position(), (engine::Vec3{2, 3, 0}));
    EXPECT_EQ(impact.atk_dmg, 6);
}

struct ThrowCase {
    const char* name;
    // An index of -1 means the bullet lands without leaving an impact.
    int impact_kind;
    bool expect_impact;
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class Throws : public MonsterBattle, public ::testing::WithParamInterface<ThrowCase> {};

// A thrown bullet ends after its time in the air, not by touching something: it is still active
// after 0.2 s and gone by 1.0 s. It deals no hit itself; the damage of 12 is passed on to the
// impact.
TEST_P(Throws, ThrownBulletLandsNearItsTarget) {
    const ThrowCase& c = GetParam();
    auto& bullet = pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    auto& impact = pooled<chipstorm::BulletSplash_e>("impact", battle.impacts);
    bullet.game_object().set_active(true);
    bullet.init_bullet(c.impact_kind, 10, 10.0f, 12, {0, 5, 0}, &battle);
    app.step_seconds(0.2f);
    EXPECT_TRUE(bullet.game_object().active_self());  // still in the air
    app.step_seconds(0.8f);
    EXPECT_FALSE(bullet.game_object().active_self());
    EXPECT_EQ(impact.game_object().active_self(), c.expect_impact);
    if (c.expect_impact) {
        const engine::Vec3 at = impact.game_object().transform().position();
        // The landing point is scattered around the target (0, 5) by up to 1.5 on each axis, so
        // only the range can be checked.
        EXPECT_LE(std::abs(at.x), 1.5f);
        EXPECT_LE(std::abs(at.y - 5), 1.5f);
        EXPECT_EQ(impact.atk_dmg, 12);
    }
    EXPECT_TRUE(battle.robot_hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Monster, Throws,
                         ::testing::Values(ThrowCase{"with_impact", 0, true},
                                           ThrowCase{"vanishes", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The throw is stopped at 0.2 s, before it lands, and the same object is reused at 0.4 s. The last
// step runs to 1.4 s, well past the time by which an undisturbed throw has landed, so a landing
// left pending would hide the new shot, move it from x = -4 or show the impact.
TEST_F(MonsterBattle, AThrowStoppedInTheAirDoesNotLandLater) {
    auto& bullet = pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    auto& impact = pooled<chipstorm::BulletSplash_e>("impact", battle.impacts);
    bullet.game_object().set_active(true);
    bullet.init_bullet(0, 10, 10.0f, 12, {0, 5, 0}, &battle);
    app.step_seconds(0.2f);
    bullet.game_object().set_active(false);  // stopped by a wall
    app.step_seconds(0.2f);
    bullet.game_object().set_active(true);  // the pool hands it out as a straight shot
    bullet.transform().set_position({-4, -4, 0});
    bullet.init_bullet(0, 10, &battle);
    app.step_seconds(1.0f);
    EXPECT_TRUE(bullet.game_object().active_self()) << "the old throw does not end the new shot";
    EXPECT_FLOAT_EQ(bullet.transform().position().x, -4.0f);
    EXPECT_FALSE(impact.game_object().active_self());
}

// The wall covers y from 2.5 to 3.5. At speed 5 the shot is near y = 1 after 0.2 s and meets the
// wall at about 0.5 s. Without the wall it would be near y = 6 after 1.2 s, still short of the
// robot at y = 10 and still active, so the last check depends on the wall alone.
TEST_F(MonsterBattle, ArenaWallsStopMonsterBullets) {
    auto& wall = app.scene().create_object("wall");
    wall.set_tag("wall2");
    wall.transform().set_position({0, 3, 0});
    wall.add_component<engine::BoxCollider2D>(engine::Vec2{20, 1});
    wall.add_component<chipstorm::Wall>();
    auto& shot = pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    shot.game_object().set_tag("ebullet");
    robot->transform().set_position({0, 10, 0});  // out of the arena, behind the wall
    EnemyMonster& m = spawn(4);
    m.zero_point = {};
    m.fireBullet();
    app.step_seconds(0.2f);
    ASSERT_TRUE(shot.game_object().active_self()) << "in flight toward the wall";
    app.step_seconds(1.0f);
    EXPECT_FALSE(shot.game_object().active_self()) << "back in the pool, not flying on for ever";
}

TEST_F(MonsterBattle, SplashHurtsTheRobotOncePerActivation) {
    // The kinematic body lets the robot take part in overlaps while the test alone decides where
    // it is.
    robot->add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
    robot->add_component<engine::CircleCollider2D>(0.5f);
    auto& enemy = app.scene().create_object("enemy");
    enemy.set_tag("enemy");
    enemy.add_component<engine::CircleCollider2D>(0.5f);
    auto& splash = pooled<chipstorm::BulletSplash_e>("splash", battle.impacts);
    // Set by hand because no bullet hands this splash its battle; it has to be in place before the
    // splash is activated and can hit.
    splash._pM = &battle;
    splash.atk_dmg = 20;
    splash.game_object().set_active(true);
    app.step_seconds(0.3f);
    // The enemy overlaps the splash as well, yet the robot's hit is the only one.
    EXPECT_EQ(battle.robot_hits, (std::vector<RobotHit>{{20, 0, true, 0}}));
    robot->transform().set_position({10, 0, 0});  // out and back in: still the one hit
    app.step_seconds(0.1f);
    robot->transform().set_position({0, 0, 0});
    app.step_seconds(0.1f);
    EXPECT_EQ(battle.robot_hits.size(), 1u);

    // Switching off and on again is what allows a new hit; merely leaving the area and coming
    // back, as above, is not.
    splash.game_object().set_active(false);
    app.step_frames(2);
    splash.game_object().set_active(true);
    app.step_seconds(0.3f);
    EXPECT_EQ(battle.robot_hits.size(), 2u);
}

}  // namespace
}  // namespace enemy_test
