// The monster's share of the crowd passes: burns and poison ticks, tints and
// slowed movement, dormant flowers, standing shooters and contact hits.
#include <ostream>

#include <gtest/gtest.h>

#include "enemy_test_util.hpp"

namespace enemy_test {
namespace {

// A new burn overwrites damage and remaining time, but not the clock that spaces the ticks. The
// first burn ticks at once, 100 to 90. The second one, half a second later, sets the timer to 5
// rather than adding to what is left, and waits for the running clock: just after one second its
// 20 brings 90 down to 70.
TEST_F(MonsterBattle, SecondBurnReplacesDamageAndTimeWithoutAnExtraTick) {
    robot->transform().set_position({50, 0, 0});
    EnemyMonster& m = spawn(1);
    m.stun_timer = 100;  // keep it in place; ticks still run
    m.set_fire_dmg(10, 3);
    app.step_frames(1);
    EXPECT_EQ(m.current_hp, 90);  // a fresh burn ticks at once

    app.step_seconds(0.5f);
    m.set_fire_dmg(20, 5);
    EXPECT_FLOAT_EQ(m.fire_timer, 5);
    app.step_frames(2);
    EXPECT_EQ(m.current_hp, 90);  // the running tick clock goes on
    app.step_seconds(0.6f);
    EXPECT_EQ(m.current_hp, 70);
}

struct TintCase {
    const char* name;
    bool slowed, burning, poisoned;
    engine::Color expect;
};

void PrintTo(const TintCase& c, std::ostream* os) {
    *os << c.name;
}

class Tints : public MonsterBattle, public ::testing::WithParamInterface<TintCase> {};

// Several effects can run together but one tint is shown: slow first, then burn, then poison. The
// crowd pass stores its choice in d_color at once, while the sprite shows it only when the white
// of a hit has faded, hence the two checks at different times.
TEST_P(Tints, SlowOutranksBurnOutranksPoison) {
    const TintCase& c = GetParam();
    EnemyMonster& m = spawn(1, {0, 5, 0});
    if (c.slowed) m.add_slow_time(3);
    if (c.burning) m.set_fire_dmg(1, 3);
    if (c.poisoned) m.set_poison_dmg(1, 3);
    app.step_frames(1);
    EXPECT_EQ(m.d_color, c.expect);
    app.step_seconds(0.2f);  // past the hit flash of the first tick
    EXPECT_EQ(m.my_sprite_r->color(), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Monster, Tints,
    ::testing::Values(TintCase{"iced_and_burning", true, true, false, test_tints.color_iced_monster},
                      TintCase{"burning_and_poisoned", false, true, true, test_tints.color_fired_monster},
                      TintCase{"poisoned", false, false, true, test_tints.color_poisoned_monster},
                      TintCase{"none", false, false, false, engine::Color::white()}),
    [](const auto& info) { return std::string(info.param.name); });

// The two monsters differ in nothing but the slow: same speed, no aim scatter, same burn. With the
// robot 100 units up both walk almost straight along y, so the ratio of their y positions is the
// ratio of their speeds.
TEST_F(MonsterBattle, IcedMonsterMovesAtHalfSpeed) {
    robot->transform().set_position({0, 100, 0});
    EnemyMonster& iced = spawn(1, {-3, 0, 0});
    EnemyMonster& free = spawn(1, {3, 0, 0});
    iced.move_speed = free.move_speed = 2;
    iced.zero_point = free.zero_point = {};
    iced.add_slow_time(10);
    for (EnemyMonster* m : {&iced, &free}) m->set_fire_dmg(1, 10);  // the ticks stun both alike
    app.step_seconds(1);
    const float iced_run = iced.rb->position().y;
    const float free_run = free.rb->position().y;
    // Keeps the division below meaningful: if the free monster had hardly moved, the ratio would
    // say nothing.
    ASSERT_GT(free_run, 1.0f);
    EXPECT_NEAR(iced_run / free_run, 0.5f, 0.02f);
}

// At 40 units the robot is far outside the waking range of 6, so the hit is the only thing that
// can wake the flower. The health bar appears with the hit itself; waking waits until the stun is
// over, and walking towards the robot follows.
TEST_F(MonsterBattle, DormantFlowerWakesWhenHitEvenWithTheRobotFarAway) {
    robot->transform().set_position({40, 0, 0});
    EnemyMonster& flower = spawn(20);
    EXPECT_TRUE(flower.flower_state);
    EXPECT_FALSE(bar_of(flower)->active_self());

    app.step_seconds(0.5f);
    EXPECT_TRUE(flower.flower_state);
    EXPECT_NEAR(flower.rb->position().x, 0, 1e-4f);

    flower.dmg_event(5, false, false, 0, 0, 0);
    EXPECT_TRUE(bar_of(flower)->active_self());
    app.step_seconds(0.2f);  // the hit's stun first
    EXPECT_FALSE(flower.flower_state);
    app.step_seconds(1);
    EXPECT_GT(flower.rb->position().x, 0.5f);
}

// At 5 units the robot is inside the range of 6, so no hit is needed. Waking holds the flower
// still for part of its animation, 0.8 x 0.5 = 0.4 s, of which more than 0.3 is left after the
// first frames.
TEST_F(MonsterBattle, FlowerWakesWhenTheRobotComesInRange) {
    robot->transform().set_position({5, 0, 0});  // range 6
    EnemyMonster& flower = spawn(20, {}, false, true);
    app.step_frames(2);  // the first physics step
    EXPECT_FALSE(flower.flower_state);
    EXPECT_TRUE(flower.my_anim->get_bool("move"));
    EXPECT_GT(flower.stun_timer, 0.3f);  // 0.8 x the 0.5 s state, less one frame
}

struct ShooterCase {
    const char* name;
    int id;
    float robot_x;
    bool expect_moves;
};

void PrintTo(const ShooterCase& c, std::ostream* os) {
    *os << c.name;
}

class Shooters : public MonsterBattle, public ::testing::WithParamInterface<ShooterCase> {};

// Row 42 stops to shoot while the robot is in range and walks otherwise; row 41 shoots while
// walking. A shift of more than 0.3 along x in half a second counts as moving.
TEST_P(Shooters, StandingShootersHoldStillOnlyInRange) {
    const ShooterCase& c = GetParam();
    robot->transform().set_position({c.robot_x, 0, 0});
    EnemyMonster& m = spawn(c.id);
    m.zero_point = {};
    app.step_seconds(0.5f);
    EXPECT_EQ(std::abs(m.rb->position().x) > 0.3f, c.expect_moves) << m.rb->position().x;
}

INSTANTIATE_TEST_SUITE_P(Monster, Shooters,
                         ::testing::Values(ShooterCase{"pod_42_in_range", 42, 5, false},
                                           ShooterCase{"pod_42_out_of_range", 42, 20, true},
                                           ShooterCase{"walking_shooter_in_range", 41, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting missile_timer to 2 skips the wait for the first volley. The number of bullets may be 3,
// 4 or 5 because row 42 picks one of its patterns at random.
TEST_F(MonsterBattle, StandingShooterFiresAVolleyAndWalksOnWhenTheRobotLeaves) {
    for (int i = 0; i < 6; ++i) pooled<chipstorm::Bullet_e>("ebullet", battle.ebullets);
    robot->transform().set_position({5, 0, 0});
    EnemyMonster& pod = spawn(42);
    pod.missile_timer = 2;  // ready to shoot
    app.step_seconds(0.2f);
    int flying = 0;
    for (const auto& b : battle.ebullets) flying += b->active_self() ? 1 : 0;
    EXPECT_GE(flying, 3);
    EXPECT_LE(flying, 5);

    robot->transform().set_position({30, 0, 0});
    app.step_seconds(0.5f);
    EXPECT_GT(pod.rb->position().x, 0.3f);
}

// Twelve steps of 0.125 s make 1.5 s, and at an interval of 0.5 s that gives three hits, on steps
// 4, 8 and 12. The step is a power of two, so the sums are exact in floating point and no hit
// slips to a later step.
TEST_F(MonsterBattle, ContactHitsComeOncePerCollisionInterval) {
    robot->transform().set_position({0.5f, 0, 0});
    EnemyMonster& m = spawn(1);  // interval 0.5 s, 7 damage, no animator
    m.atk_flag = true;
    for (int frame = 0; frame < 12; ++frame) m.crowd_late_step(0.125f, test_tints);
    EXPECT_EQ(battle.robot_hits, (std::vector<RobotHit>(3, RobotHit{7, 0, false, 0})));

    battle.pause_flag = true;
    // The timer is beyond the interval of 0.5 s, so a hit would be due and only the pause can hold
    // it back.
    m.atk_timer = 1;
    m.atk_event();
    EXPECT_EQ(battle.robot_hits.size(), 3u);
}

// With an animator the hit also stuns the attacker for the length of its attack state, so it
// stands still until the animation has played.
TEST_F(MonsterBattle, ContactHitWaitsOutItsAttackAnimation) {
    robot->transform().set_position({0.5f, 0, 0});
    EnemyMonster& m = spawn(1, {}, false, true);
    m.atk_flag = true;
    m.atk_timer = 0.5f;
    m.atk_event();
    EXPECT_EQ(battle.robot_hits.size(), 1u);
    EXPECT_FLOAT_EQ(m.stun_timer, 0.5f);  // the current state's length
}

// During a charge the contact deals charge_dmg, 33 here, in place of the row's 7, and it does not
// wait for the collision interval: atk_timer is never advanced. The hit then clears all charge
// state together, including the marker, which is hidden and released.
TEST_F(MonsterBattle, ChargeHitEndsTheCharge) {
    robot->transform().set_position({0.5f, 0, 0});
    EnemyMonster& m = spawn(1);
    auto& marker = app.scene().create_object("marker");
    m.target_pos_tr = marker.handle();
    m.charge_flag = m.skill_ing = true;
    m.charge_dmg = 33;
    m.atk_flag = true;
    m.atk_event();
    EXPECT_EQ(battle.robot_hits, (std::vector<RobotHit>{{33, 0, false, 0}}));
    EXPECT_FALSE(m.charge_flag);
    EXPECT_FALSE(m.skill_ing);
    EXPECT_FALSE(m.target_pos_tr);
    EXPECT_FALSE(marker.active_self());
    EXPECT_FLOAT_EQ(m.atk_timer, 0);
    EXPECT_FLOAT_EQ(m.stun_timer, 0.097f);
}

// Only crowd_late_step runs, without physics, so the monster stays at the origin and the test
// brings the marker closer instead. At 3 units the charge goes on; at 1 unit it counts as arrived
// and the shock-wave begins.
TEST_F(MonsterBattle, ChargeEndsOnArrivalAtItsMarker) {
    robot->transform().set_position({20, 0, 0});
    EnemyMonster& m = spawn(1, {}, false, true);
    auto& shock = app.scene().create_object("shock", &m.game_object());
    m.shock_bullet_splash =
        shock.add_component<chipstorm::BulletSplash_e>().handle_as<chipstorm::BulletSplash_e>();
    auto& marker = app.scene().create_object("marker");
    marker.transform().set_position({3, 0, 0});
    m.target_pos_tr = marker.handle();
    m.charge_flag = m.skill_ing = true;
    m.charge_speed = 3;
    m.crowd_late_step(0.02f, test_tints);
    EXPECT_TRUE(m.charge_flag);  // still on its way, at charge speed
    EXPECT_NEAR(m.movement.x, 3, 1e-4f);

    marker.transform().set_position({1, 0, 0});
    m.crowd_late_step(0.02f, test_tints);
    EXPECT_FALSE(m.charge_flag);
    EXPECT_FALSE(m.skill_ing);
    EXPECT_FALSE(m.target_pos_tr);
    EXPECT_FALSE(marker.active_self());
    EXPECT_FLOAT_EQ(m.stun_timer, 0.6f);  // shock-wave: the state's 0.5 s + 0.1
}

}  // namespace
}  // namespace enemy_test
