#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/bare_twin.hpp"
#include "battle/crowd_bench.hpp"

namespace {

struct CrowdCase {
    const char* name;
    int monsters;
    chipstorm::CrowdOptions options;
    int frames;
};

}  // namespace

// The bare twin is only a fair yardstick while it holds every body of the battle and steps it
// alike: the robot's gun shooting monsters (their bodies go, the spawner's new ones come),
// bullets from the pools, hit flashes and drops. A missed body, fixture, filter or mass shows
// as a count that differs or as a twin that lands elsewhere after the same step.
TEST(CrowdBench, BareTwinKeepsInStepThroughShotsKillsAndSpawns) {
    const std::vector<CrowdCase> cases = {
        {"templates", 300, {}, 300},
        {"code-built shapes", 300, {.shapes = true}, 300},
        {"templates with skills", 200, {.skills = true}, 300},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        chipstorm::CrowdBench bench(c.monsters, c.options);
        EXPECT_EQ(bench.live_monsters(), c.monsters);
        bench.watch_drift();
        float worst_drift = 0;
        int contact_gap = 0;
        for (int i = 0; i < c.frames; ++i) {
            bench.step_frame();
            bench.step_bare();
            const chipstorm::BareTwin& twin = bench.bare();
            ASSERT_EQ(twin.untwinned(), 0) << "frame " << i;
            ASSERT_EQ(twin.body_count(), bench.battle_bodies()) << "frame " << i;
            ASSERT_EQ(twin.fixture_count(), bench.battle_fixtures()) << "frame " << i;
            worst_drift = std::max(worst_drift, twin.largest_drift());
            contact_gap = std::max(contact_gap, std::abs(twin.contact_count() - bench.battle_contacts()));
        }
        // The same step from the same state lands where the battle's did (bit for bit, in practice).
        EXPECT_LT(worst_drift, 1e-4f);
        EXPECT_LE(contact_gap, std::max(4, bench.battle_contacts() / 20));
        // The crowd keeps its size: the shot come back at its rim.
        EXPECT_GE(bench.live_monsters(), c.monsters - c.monsters / 20);
        EXPECT_GT(bench.battle_contacts(), 10);
    }
    // A long run on the templates: the robot's real gun kills, the spawner sends new monsters,
    // and nothing stops the battle (a level-up panel would pause it and the crowd with it).
    chipstorm::CrowdBench gun(100);
    gun.watch_drift();
    const int steps_before = gun.bare().steps();
    constexpr int frames = 3000;
    float worst_drift = 0;
    for (int i = 0; i < frames; ++i) {
        gun.step_frame();
        gun.step_bare();
        worst_drift = std::max(worst_drift, gun.bare().largest_drift());
    }
    EXPECT_LT(worst_drift, 1e-4f);
    EXPECT_EQ(gun.bare().steps() - steps_before, frames);
    EXPECT_GT(gun.kills(), 0);
    EXPECT_EQ(gun.live_monsters(), 100);
    EXPECT_EQ(gun.bare().body_count(), gun.battle_bodies());
}
