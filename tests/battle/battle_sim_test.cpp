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

}  // namespace
}  // namespace chipstorm
