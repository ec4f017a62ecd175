// Whether the shots find what they touch by a query each or through the shared grid must not
// change a run: the same pairs in the same order, so seeded runs end in the same state.

#include <gtest/gtest.h>

#include "battle/battle_sim.hpp"
#include "platform/physics/physics_world.hpp"
#include "rendered_battle.hpp"

namespace chipstorm {
namespace {

struct RunCase {
    const char* name;
    int chapter;
    std::uint64_t seed;
    bool every_weapon;
    float seconds;
};

class ShotLookupRun : public ::testing::Test, public test::RenderedBattle {
protected:
    void SetUp() override { load(); }
};

TEST_F(ShotLookupRun, SeededRunsEndAlikeEitherWay) {
    const RunCase cases[] = {
        {"chapter 0 with the default gun", 0, 7, false, 90},
        {"chapter 9 with every weapon", 9, 2, true, 60},
        {"chapter 4 with every weapon", 4, 5, true, 60},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        options.chapter = c.chapter;
        options.seed = c.seed;
        options.bot = true;
        options.max_seconds = c.seconds;
        options.prefabs = prefabs.get();
        if (c.every_weapon) options.chipsets = all_weapon_chipsets(dm);
        options.shot_lookup = engine::ShotLookup::per_shot;
        const SimResult queries = run_sim(options);
        options.shot_lookup = engine::ShotLookup::shared_grid;
        const SimResult grid = run_sim(options);
        EXPECT_EQ(queries.state_hash, grid.state_hash);
        EXPECT_EQ(queries.kills, grid.kills);
        EXPECT_EQ(queries.damage, grid.damage);
        EXPECT_EQ(queries.lowest_hp, grid.lowest_hp);
        EXPECT_GT(queries.kills, 0) << "the shots hit";
        if (c.every_weapon) EXPECT_GE(queries.damage.size(), 4u) << queries.to_json();
    }
}

}  // namespace
}  // namespace chipstorm
