// Level text, experience per kill, drop ranges and read-outs.

#include "battle/run_rules.hpp"

#include <gtest/gtest.h>

#include "data/text_format.hpp"

namespace chipstorm {
namespace {

// These tests cover the small calculations a run makes: level text, experience, drops, read-outs,
// spawn points and the edge position of indicators. The functions take all their input as
// arguments, so no battle is built. Those that need chance take a seeded generator, which makes
// the counts repeat from run to run. Rules with several bands are checked through value tables,
// mostly on both sides of a boundary.
TEST(LevelText, TwoDigitsBelowFiftyThenMax) {
    EXPECT_EQ(level_text(7), "Lv07");
    EXPECT_EQ(level_text(49), "Lv49");
    EXPECT_EQ(level_text(50), "Lv.<color=orange>MAX</color>");
}

struct ExpCase {
    int exp;
    int gain;
    int expected;
};

// Table's last entry 60000: full below it, halved to 75000, quartered to 99999, then nothing.
class KillExp : public ::testing::TestWithParam<ExpCase> {};

// The band is chosen by the experience held before the kill, and a gain is not split across a
// boundary. So 59999 takes all 7 and reaches 60006, while 60000 takes 7 / 2 = 3 and 75000 takes 7
// / 4 = 1.
TEST_P(KillExp, HalvesAndQuartersPastTheTable) {
    const ExpCase c = GetParam();
    EXPECT_EQ(add_kill_exp(c.exp, c.gain, 60000), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bands, KillExp,
                         ::testing::Values(ExpCase{59999, 7, 60006}, ExpCase{60000, 7, 60003},
                                           ExpCase{74999, 7, 75002}, ExpCase{75000, 7, 75001},
                                           ExpCase{99999, 7, 100000}, ExpCase{100000, 7, 100000}));

// Only the bonus is truncated before it is added to the base, and a negative buff never lowers the
// base.
TEST(KillExpBuff, TruncatedFractionAndNothingForNonPositive) {
    EXPECT_EQ(kill_exp(7, 0.5f), 10);  // 3.5 -> 3
    EXPECT_EQ(kill_exp(7, 0.0f), 7);
    EXPECT_EQ(kill_exp(7, -0.5f), 7);
}

// Level 1 runs from table[1] = 10 to table[2] = 30, so 20 is (20 - 10) / 20 = 0.5. Values outside
// that span stop at 0 or 1.
TEST(LevelProgress, ClampsInsideTheLevel) {
    const std::vector<int> table{0, 10, 30, 60};
    EXPECT_FLOAT_EQ(level_progress(20, table, 1), 0.5f);
    EXPECT_FLOAT_EQ(level_progress(5, table, 1), 0.0f);
    EXPECT_FLOAT_EQ(level_progress(31, table, 1), 1.0f);
}

struct ScaleCase {
    int field_ruby_cnt;
    bool epic;
    float expected;
};

class DropScale : public ::testing::TestWithParam<ScaleCase> {};

// The steps lie just above 150, 200 and 300. Epic lifts the range from 100 to 250 at no weight,
// but at 151 both modes give 300.
TEST_P(DropScale, RangeGrowsWithTheRubyWeight) {
    const ScaleCase c = GetParam();
    EXPECT_FLOAT_EQ(drop_scale(c.field_ruby_cnt, c.epic), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Weights, DropScale,
                         ::testing::Values(ScaleCase{0, false, 100}, ScaleCase{0, true, 250},
                                           ScaleCase{150, false, 100}, ScaleCase{151, false, 300},
                                           ScaleCase{151, true, 300}, ScaleCase{200, false, 300},
                                           ScaleCase{201, true, 400}, ScaleCase{301, false, 500}));

TEST(DropRoll, RangeAfter151RubyWeightCutsTheChance) {
    // A rate of 100 always drops in 0..100 and about a third of the time in 0..300.
    engine::Random random(7);
    DropChances chances;
    chances.ruby_drop_rate = 100;
    int dropped_plain = 0;
    int dropped_heavy = 0;
    for (int i = 0; i < 600; ++i) {
        dropped_plain +=
            roll_drops(chances, drop_scale(0, false), false, false, false, random).ruby != RubyDrop::none;
        dropped_heavy +=
            roll_drops(chances, drop_scale(151, false), false, false, false, random).ruby != RubyDrop::none;
    }
    EXPECT_EQ(dropped_plain, 600);
    // About 200 of 600 are expected with a spread near 12, so these wide bounds hold even if the
    // order of draws changes.
    EXPECT_GT(dropped_heavy, 120);
    EXPECT_LT(dropped_heavy, 280);
}

TEST(DropRoll, OnlyBossAlwaysDropsALargeRubyAndSummonsNone) {
    engine::Random random(3);
    DropChances chances;
    // With a ruby rate of 1 in a range of 500, fifty large rubies in a row can only come from the
    // only-boss rule. The huge medikit rate shows that summons lose the ruby alone, not every
    // drop.
    chances.ruby_drop_rate = 1;
    chances.medikit_drop_rate = 1000;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(roll_drops(chances, 500, true, true, false, random).ruby, RubyDrop::large);
        const DropRoll summoned = roll_drops(chances, 100, false, false, true, random);
        EXPECT_EQ(summoned.ruby, RubyDrop::none);
        EXPECT_NE(summoned.medikit, MedikitDrop::none);
    }
    // A boss that is not the only one falls back to the plain rate, so about 2 drops in 200 are
    // expected.
    int two_boss_drops = 0;
    for (int i = 0; i < 200; ++i)
        two_boss_drops += roll_drops(chances, 100, true, false, false, random).ruby != RubyDrop::none;
    EXPECT_LT(two_boss_drops, 20);
}

// Seconds are cut, not rounded, and minutes run past 59 without an hour field: 3725 = 62 * 60 + 5.
TEST(ReadOut, WaveAndClockTexts) {
    EXPECT_EQ(wave_text(6, 20), "<size=20>WAVE</size>\n06/20");
    EXPECT_EQ(convert_sec_record(75.5f), "01:15");
    EXPECT_EQ(convert_sec_record(3725.0f), "62:05");
}

TEST(SpawnPoint, FarFromTheRobotOrTheLastOfTwoHundredDraws) {
    engine::Random random(11);
    for (int i = 0; i < 100; ++i) {
        const engine::Vec2 p = draw_spawn_point({-20, 20}, {20, -20}, {0, 0}, random);
        // Squared distance, so the point lies more than 10 units from the robot at the origin.
        EXPECT_GT(p.x * p.x + p.y * p.y, 100.0f);
        EXPECT_GE(p.x, -20.0f);
        EXPECT_LE(p.y, 20.0f);
    }
    // A 4 x 4 arena around the robot has no point beyond 10: the 200th draw is used.
    engine::Random a(5);
    // A second generator with the same seed replays the draws, to find which point must have been
    // returned.
    engine::Random b(5);
    const engine::Vec2 p = draw_spawn_point({-2, 2}, {2, -2}, {0, 0}, a);
    engine::Vec2 last;
    // Braces fix the evaluation order, so x is drawn before y; swapped draws would give another
    // point.
    for (int i = 0; i < 200; ++i) last = {b.range(-2.0f, 2.0f), b.range(-2.0f, 2.0f)};
    EXPECT_EQ(p.x, last.x);
    EXPECT_EQ(p.y, last.y);
    EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));  // exactly 400 numbers were drawn
}

struct AnchorCase {
    engine::Vec2 target;  // robot at the origin
    engine::Vec2 d;
    engine::Vec2 expected;
};

class IndicatorAnchor : public ::testing::TestWithParam<AnchorCase> {};

// The angle picks the edge and the ratio of the two parts of d gives the place along it. For the
// top edge y is 0.96 and x = 0.5 + 0.46 * 0.1 / 1.0 = 0.546. In the diagonal case, right edge, y =
// 0.5 + 0.44 * 0.2 / 5.0 = 0.5176.
TEST_P(IndicatorAnchor, SectorsTopRightLeftBottom) {
    const AnchorCase c = GetParam();
    const engine::Vec2 a = indicator_anchor(indicator_angle({0, 0}, c.target), c.d, 35);
    EXPECT_NEAR(a.x, c.expected.x, 1e-4);
    EXPECT_NEAR(a.y, c.expected.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sectors, IndicatorAnchor,
                         ::testing::Values(AnchorCase{{1, 10}, {0.1f, 1.0f}, {0.546f, 0.96f}},
                                           AnchorCase{{10, 1}, {1.0f, 0.1f}, {0.94f, 0.544f}},
                                           AnchorCase{{-10, 1}, {-1.0f, 0.1f}, {0.06f, 0.544f}},
                                           AnchorCase{{1, -10}, {0.1f, -1.0f}, {0.546f, 0.04f}},
                                           AnchorCase{{10, 10}, {5.0f, 0.2f}, {0.94f, 0.5176f}}));

}  // namespace
}  // namespace chipstorm
