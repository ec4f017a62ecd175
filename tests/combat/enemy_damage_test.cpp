// Damage intake of a monster: defence, head shots, overkill, stun and slow, and
// the cases where nothing lands.
#include <ostream>

#include <gtest/gtest.h>

#include "enemy_test_util.hpp"

namespace enemy_test {
namespace {

struct HitCase {
    const char* name;
    int id;
    bool boss;
    int hp_before;  // 0: the row's hp
    int damage;
    bool critical;
    bool head_shot;
    int dot_flag;
    float def_reduce;  // on the robot's current target
    int expect_return;
    int expect_hp;
    const char* expect_text;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class HitRules : public MonsterBattle, public ::testing::WithParamInterface<HitCase> {};

// Defence is taken off the damage, but at least 1 always lands: 5, 10 and 11 against 10 all deal
// 1, while 12 deals 2. With defence reduced by 0.25 the same 12 deals 4.
TEST_P(HitRules, DefenceHeadShotsAndOverkill) {
    const HitCase& c = GetParam();
    battle.def_reduce = c.def_reduce;
    EnemyMonster& m = spawn(c.id, {}, c.boss);
    // The reduction applies to the robot's current target, so the monster has to be marked as that
    // target for def_reduce to matter.
    m.nearest_flag = c.def_reduce > 0;
    if (c.hp_before > 0) m.current_hp = c.hp_before;

    // The return value, the hp and the text can differ. A hit of 100 on 70 hp leaves -30 and shows
    // 100, but returns 130, because the 30 beyond zero are counted on top. A head shot kills a
    // plain monster by dealing its remaining hp, but is an ordinary hit on a boss.
    EXPECT_EQ(m.dmg_event(c.damage, c.critical, c.head_shot, 0, 0, c.dot_flag), c.expect_return);
    EXPECT_EQ(m.current_hp, c.expect_hp);
    EXPECT_EQ(texts(), std::vector<std::string>{c.expect_text});
}

// Plated Grunt: hp 1000, def 10.9 (used as 10). Bare Grunt: hp 100, no defence.
INSTANTIATE_TEST_SUITE_P(
    Monster, HitRules,
    ::testing::Values(
        HitCase{"below_defence", 0, false, 0, 5, false, false, 0, 0, 1, 999, "1/enemy-damage"},
        HitCase{"equal_to_defence", 0, false, 0, 10, false, false, 0, 0, 1, 999, "1/enemy-damage"},
        HitCase{"one_above", 0, false, 0, 11, false, false, 0, 0, 1, 999, "1/enemy-damage"},
        HitCase{"two_above", 0, false, 0, 12, false, false, 0, 0, 2, 998, "2/enemy-damage"},
        HitCase{"weakened_target", 0, false, 0, 12, false, false, 0, 0.25f, 4, 996, "4/enemy-damage"},
        HitCase{"overkill_counts", 1, false, 70, 100, false, false, 0, 0, 130, -30, "100/enemy-damage"},
        HitCase{"head_shot_kill_plain", 1, false, 0, 40, false, true, 0, 0, 40, 0,
                "HEADSHOT!/critical-enemy"},
        HitCase{"head_shot_on_boss_is_a_hit", 1005, true, 0, 40, false, true, 0, 0, 40, 4960,
                "40/enemy-damage"},
        HitCase{"critical_text", 1, false, 0, 30, true, false, 0, 0, 30, 70, "30/critical-enemy"},
        HitCase{"burn_tick_text", 1, false, 0, 8, false, false, 1, 0, 8, 92, "8/fire-damage"},
        HitCase{"poison_tick_text", 1, false, 0, 8, false, false, 2, 0, 8, 92, "8/default"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StunCase {
    const char* name;
    int id;
    bool charging;
    float stun_time;
    float slow_time;
    float expect_stun;
    float expect_slow;
};

void PrintTo(const StunCase& c, std::ostream* os) {
    *os << c.name;
}

class StunAndSlow : public MonsterBattle, public ::testing::WithParamInterface<StunCase> {};

TEST_P(StunAndSlow, EveryHitStunsByKind) {
    const StunCase& c = GetParam();
    EnemyMonster& m = spawn(c.id);
    m.charge_flag = c.charging;
    m.dmg_event(5, false, false, c.slow_time, c.stun_time, 0);
    EXPECT_FLOAT_EQ(m.stun_timer, c.expect_stun);
    EXPECT_FLOAT_EQ(m.slow_timer, c.expect_slow);
}

// A plain monster adds 0.097 s of its own to the weapon's stun: 0.2 becomes 0.297. Boss row 1000
// gets a mere 0.012 and ignores the slow, row 32 takes the weapon's 0.3 with nothing added, and a
// charging monster takes no stun at all, so a hit cannot interrupt its charge.
INSTANTIATE_TEST_SUITE_P(Monster, StunAndSlow,
                         ::testing::Values(StunCase{"monster", 1, false, 0.2f, 2, 0.297f, 2},
                                           StunCase{"boss_row_1000", 1000, false, 0, 2, 0.012f, 0},
                                           StunCase{"super_armor_weapon_stun_only", 32, false, 0.3f, 0, 0.3f,
                                                    0},
                                           StunCase{"charging_keeps_its_stun", 1, true, 0.5f, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterBattle, RowThousandScattersItsAimButLaterBossesAimStraight) {
    EnemyMonster& first = spawn(1000);
    EnemyMonster& later = spawn(1005);
    EXPECT_NE(first.zero_point, engine::Vec3{});
    EXPECT_EQ(later.zero_point, engine::Vec3{});
}

// Two kinds of refusal: while paused or after the robot's death the hit is dropped before anything
// changes, stun included. Invincibility blocks only the damage, so the stun of 0.2 + 0.097 s is
// still applied.
TEST_F(MonsterBattle, NothingLandsWhilePausedAfterTheRobotDiedOrWhileInvincible) {
    EnemyMonster& m = spawn(1);
    battle.pause_flag = true;
    EXPECT_EQ(m.dmg_event(50, false, false, 0, 0, 0), 0);
    battle.pause_flag = false;
    battle.robot_hp = 0;
    EXPECT_EQ(m.dmg_event(50, false, false, 0, 0, 0), 0);
    EXPECT_FLOAT_EQ(m.stun_timer, 0);

    battle.robot_hp = 100;
    m.invincible_time = 1;
    EXPECT_EQ(m.dmg_event(50, false, false, 0, 0.2f, 0), 0);
    EXPECT_EQ(m.current_hp, 100);
    EXPECT_FLOAT_EQ(m.stun_timer, 0.297f);  // the stun still applies
}

// Clearing deals the monster's own hp as ordinary damage. For this row that is 1000 less the
// defence of 10, so 990 lands, 10 hp remain and no death is reported.
TEST_F(MonsterBattle, ClearingAMonsterStillGoesThroughItsDefence) {
    EnemyMonster& m = spawn(0);
    m.clear_monster();
    EXPECT_EQ(m.current_hp, 10);
    EXPECT_TRUE(battle.deaths.empty());
}

// From 90 of 100 hp a heal of 25 has room for 10, and the text shows that 10. The bar's fill is
// scaled by hp over full hp, which is 1 here.
TEST_F(MonsterBattle, HealStopsAtFullAndShowsWhatItHealed) {
    EnemyMonster& m = spawn(1);
    m.current_hp = 90;
    m.my_heal_event(25);
    EXPECT_EQ(m.current_hp, 100);
    EXPECT_EQ(texts(), std::vector<std::string>{"10/heal"});
    EXPECT_FLOAT_EQ(m.hp_fill_tr->transform().local_scale().x, 1.0f);
}

// A critical hit and a head shot take different paths to their text, so both are tried with the
// setting off.
TEST_F(MonsterBattle, FloatingNumbersFollowTheSetting) {
    battle.record.statusOn = false;
    EnemyMonster& m = spawn(1);
    m.dmg_event(10, true, false, 0, 0, 0);
    m.dmg_event(10, false, true, 0, 0, 0);
    EXPECT_TRUE(texts().empty());
}

// The empty middle slot is dropped, so an index into my_skills is not the slot number in the row.
// skill_timers runs parallel to my_skills, with one entry starting at zero for each skill kept.
TEST_F(MonsterBattle, SetUpKeepsTheRowsSkillsInOrder) {
    EnemyMonster& m = spawn(0);  // skills 1, none, 0
    ASSERT_EQ(m.my_skills.size(), 2u);
    EXPECT_EQ(m.my_skills[0].id, 1);
    EXPECT_EQ(m.my_skills[1].id, 0);
    EXPECT_EQ(m.skill_timers, (std::vector<float>{0, 0}));
}

}  // namespace
}  // namespace enemy_test
