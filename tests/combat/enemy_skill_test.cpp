// Skill clocks and the healer: a neighbour is mended through the spawner's
// choice, and a busy or stunned monster's clocks stand still.
#include <ostream>

#include <gtest/gtest.h>

#include "enemy_test_util.hpp"

namespace enemy_test {
namespace {

// The wounded monster starts at 50 hp: one mend of 20 makes 70, and a clock that stands still
// leaves 50.
struct HealCase {
    const char* name;
    bool busy;
    bool stunned;
    int expect_hp;
};

void PrintTo(const HealCase& c, std::ostream* os) {
    *os << c.name;
}

class Healer : public MonsterBattle, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Healer, MendsTheSpawnersChoiceWhenItsClockRunsOut) {
    const HealCase& c = GetParam();
    robot->transform().set_position({60, 0, 0});
    EnemyMonster& wounded = spawn(1, {0, 3, 0});
    wounded.current_hp = 50;
    EnemyMonster& healer = spawn(7);  // mend: every 6 s, 20 hp after 0.8 s, range 4
    healer.skill_ing = c.busy;
    // FakeCrowd returns this target whatever range it is asked for. The range therefore has no
    // effect on the choice and is checked only through heal_ranges.
    crowd.heal_target = &wounded;
    // Fourteen steps of 0.5 s make 7 s. The mend starts at 6 s and lands at 6.8 s, and a second
    // one could not start before 12 s, so at most one is counted.
    for (float t = 0; t < 7.0f; t += 0.5f) {
        // Set again before each half-second step, so the stun cannot run out before the loop ends.
        if (c.stunned) healer.stun_timer = 1;
        app.step_seconds(0.5f);
    }
    EXPECT_EQ(wounded.current_hp, c.expect_hp);
    if (c.expect_hp > 50) {
        EXPECT_EQ(crowd.heal_ranges, std::vector<float>{4});
        EXPECT_FALSE(healer.skill_ing);
    }
}

INSTANTIATE_TEST_SUITE_P(Monster, Healer,
                         ::testing::Values(HealCase{"free", false, false, 70},
                                           HealCase{"busy", true, false, 50},
                                           HealCase{"stunned", false, true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterBattle, HealWithNobodyToMendDoesNothing) {
    robot->transform().set_position({60, 0, 0});
    EnemyMonster& healer = spawn(7);
    // Leaves 0.1 s of the 6 s clock, so the 1.5 s step covers the search and the 0.8 s a mend
    // would take. heal_target is still null, so the one search finds nobody, and skill_ing must
    // not be left set.
    healer.skill_timers[0] = 5.9f;
    app.step_seconds(1.5f);
    EXPECT_EQ(crowd.heal_ranges.size(), 1u);
    EXPECT_FALSE(healer.skill_ing);
    EXPECT_TRUE(texts().empty());
}

TEST_F(MonsterBattle, AHealOnItsWayDoesNotRaiseADeadBoss) {
    robot->transform().set_position({60, 0, 0});
    EnemyMonster& boss = spawn(1005, {}, true);
    // The heal of 500 is due 0.8 s from now, and the boss is killed before any time passes. The 1
    // s step then runs past the moment it would land.
    boss.start_routine(boss.my_heal(500, 0.8f));
    boss.dmg_event(boss.current_hp + 40, false, false, 0, 0, 0);
    // Read after the kill, so the refreshes caused by the blow itself are not counted.
    const int refreshes = battle.boss_bar_refreshes;
    app.step_seconds(1.0f);
    // A blow of 40 more than the remaining hp leaves -40. Had the heal gone through, it would be
    // 460.
    EXPECT_EQ(boss.current_hp, -40) << "the dead boss stays dead";
    EXPECT_EQ(battle.boss_bar_refreshes, refreshes) << "and its bar stays empty";
}

}  // namespace
}  // namespace enemy_test
