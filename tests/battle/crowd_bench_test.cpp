#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/crowd_bench.hpp"

// The bare world is only a fair yardstick while it holds the battle's bodies and meets the
// same pairs: a lost filter or a missed body shows up as a contact count far off (the
// two drift apart slowly, as the gun shoots a few monsters and a crowd is chaotic).
TEST(CrowdBench, BareCopyHoldsTheCrowdAndStepsAlike) {
    chipstorm::CrowdBench bench(120);
    EXPECT_EQ(bench.live_monsters(), 120);
    EXPECT_EQ(bench.bare_monsters(), 120);
    auto expect_alike = [&](const char* m_when) {
        EXPECT_LE(std::abs(bench.battle_contacts() - bench.bare_contacts()),
                  std::max(4, bench.battle_contacts() / 4))
            << m_when << ": " << bench.battle_contacts() << " against " << bench.bare_contacts();
    };
    bench.step_frame();
    bench.step_bare();
    expect_alike("bullets still bunched at the robot");
    for (int i = 0; i < 100; ++i) {
        bench.step_frame();
        bench.step_bare();
    }
    // The robot's gun may have shot a few; the crowd stays.
    EXPECT_GE(bench.live_monsters(), 110);
    ASSERT_GT(bench.battle_contacts(), 10);
    expect_alike("crowd closing in");
}
