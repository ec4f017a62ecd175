/*
 * Feeds 100 known frame times to FrameStats and checks the summary and its text; without any times
 * the summary must count 0 frames.
 */
#include <gtest/gtest.h>

#include "platform/core/frame_stats.hpp"

namespace {

TEST(FrameStats, NearestRankPercentilesOfTheFrameTimes) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.summary().frames, 0u);
    // 1..100 ms in a shuffled order: the percentiles are the ranks themselves.
    for (int i = 0; i < 100; ++i) stats.add(((i * 37) % 100 + 1) / 1000.0);
    // 37 and 100 share no factor, so the loop yields each of 1 to 100 ms exactly once.
    const auto s = stats.summary();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.median_ms, 50.0);
    EXPECT_DOUBLE_EQ(s.p95_ms, 95.0);
    EXPECT_DOUBLE_EQ(s.p99_ms, 99.0);
    EXPECT_DOUBLE_EQ(s.worst_ms, 100.0);
    EXPECT_EQ(engine::FrameStats::describe(s),
              "100 frames: median 50.0 ms, p95 95.0 ms, p99 99.0 ms, worst 100.0 ms");
}

}  // namespace
