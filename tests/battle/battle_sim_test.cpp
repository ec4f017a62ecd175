// A seeded simulated run repeats exactly.

#include "battle/battle_sim.hpp"

#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "platform/base/save_store.hpp"

namespace chipstorm {
namespace {

TEST(BattleSim, SeededMinuteRepeatsExactly) {
    SimOptions options;
    options.chapter = 0;
    options.seed = 7;
    options.bot = true;
    options.max_seconds = 60;
    const SimResult a = run_sim(options);
    const SimResult b = run_sim(options);
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_GE(a.waves, 1);
    EXPECT_GT(a.frames, 0);
    options.seed = 8;
    EXPECT_NE(run_sim(options).state_hash, a.state_hash);  // the seed does reach the run
}

// Level-ups, boxes and field events answered by the policy: the same seed makes the same choices.
TEST(BattleSim, SeededRunWithChoicesRepeats) {
    SimOptions options;
    options.chapter = 1;
    options.seed = 5;  // a run whose robot walks into a field event and a box
    options.bot = true;
    options.max_seconds = 400;
    const SimResult a = run_sim(options);
    const SimResult b = run_sim(options);
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.choices.levelups, b.choices.levelups);
    EXPECT_EQ(a.choices.events, b.choices.events);
    EXPECT_EQ(a.artifacts, b.artifacts);
    EXPECT_EQ(static_cast<int>(a.choices.levelups.size()), a.level - 1) << "every level came from a choice";
    EXPECT_FALSE(a.choices.events.empty());
    EXPECT_FALSE(a.artifacts.empty());
}

// Every weapon placed: the same seed gives the same run, and each weapon kind's damage counts.
TEST(BattleSim, SeededRunWithEveryWeaponRepeats) {
    DataManager dm(engine::Resources(engine::Resources::default_root()), engine::make_memory_store());
    dm.LoadStaticData();
    SimOptions options;
    options.chapter = 0;
    options.seed = 7;
    options.bot = true;
    options.max_seconds = 45;
    options.chipsets = all_weapon_chipsets(dm);
    const SimResult a = run_sim(options);
    const SimResult b = run_sim(options);
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.damage, b.damage);
    EXPECT_GE(a.damage.size(), 4u) << a.to_json();
    EXPECT_NE(a.to_json().find("\"damage\":{"), std::string::npos);
}

// The minute before the first boss: none in a run the boss never reached; in a cleared run it is a
// sixty-second window of the cumulative kills, so it holds at most the two whole minutes around it.
TEST(BattleSim, KillsBeforeTheFirstBoss) {
    SimOptions options;
    options.chapter = 0;
    options.seed = 7;
    options.bot = true;
    options.max_seconds = 60;
    const SimResult early = run_sim(options);
    EXPECT_EQ(early.boss_seconds, -1.0f);
    EXPECT_EQ(early.kills_before_boss, -1);

    options.max_seconds = 1200;
    const SimResult full = run_sim(options);
    ASSERT_EQ(full.result, "clear");
    ASSERT_GT(full.boss_seconds, 60.0f);
    EXPECT_LT(full.boss_seconds, full.sim_seconds);
    const auto& by = full.kills_by_minute;
    const auto minute = static_cast<std::size_t>(full.boss_seconds / 60.0f);
    ASSERT_GE(minute, 1u);
    // Kills so far at a whole minute; past the last one, the run's total.
    const auto kills_at = [&](std::size_t m_minute) {
        return m_minute == 0 ? 0 : m_minute <= by.size() ? by[m_minute - 1] : full.kills;
    };
    EXPECT_GT(full.kills_before_boss, 0);
    EXPECT_LE(full.kills_before_boss, kills_at(minute + 1) - kills_at(minute - 1));
    EXPECT_NE(full.to_json().find("\"kills_before_boss\":" + std::to_string(full.kills_before_boss)),
              std::string::npos);
}

}  // namespace
}  // namespace chipstorm
