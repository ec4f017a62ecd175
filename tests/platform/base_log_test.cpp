/*
 * Checks where log lines go: into LogCapture objects that are alive at the time, and into a log
 * file that is appended to and rotated by size. The stderr switch and the log file are settings of
 * the whole process, so each test turns them back at its end.
 */
#include <gtest/gtest.h>

#include "base_temp_dir.hpp"
#include "platform/base/log.hpp"

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(LogCaptureTest, NestedCapturesEachSeeTheirOwnLifetime) {
    engine::set_log_to_stderr(false);
    LogCapture outer;
    engine::log_message("first");
    {
        // The inner capture begins after "first" and ends before "last", so it holds one line. The
        // outer one holds all three, because an inner capture does not take lines away from it.
        LogCapture inner;
        engine::log_error("bad thing");
        ASSERT_EQ(inner.lines().size(), 1u);
        EXPECT_EQ(inner.lines()[0].level, LogLevel::error);
        EXPECT_EQ(inner.lines()[0].text, "bad thing");
    }
    engine::log_message("last");
    engine::set_log_to_stderr(true);

    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[0].level, LogLevel::message);
    EXPECT_TRUE(outer.contains("bad"));
    EXPECT_TRUE(outer.contains("last"));
    EXPECT_FALSE(outer.contains("never"));
}

TEST(LogFileTest, AppendsPlainLinesAndStopsOnEmptyPath) {
    base_test::TempDir dir;
    const auto file = dir.path() / "logs" / "game.log";
    // Text already in the file must survive set_log_file, which shows that logging appends.
    dir.write("logs/game.log", "earlier\n");
    engine::set_log_to_stderr(false);
    engine::set_log_file(file);
    engine::log_message("No chapter_inform Data!!!");
    engine::log_error("cannot read");
    // Flushed per line: readable before the file is closed.
    EXPECT_EQ(base_test::read_file(file), "earlier\nNo chapter_inform Data!!!\nerror: cannot read\n");
    // An empty path ends file logging, so the next message must leave the file as it was.
    engine::set_log_file({});
    engine::log_message("not in the file");
    engine::set_log_to_stderr(true);
    EXPECT_EQ(base_test::read_file(file), "earlier\nNo chapter_inform Data!!!\nerror: cannot read\n");
}

TEST(LogFileTest, RotatesAtItsLimitKeepingOneOlderFile) {
    base_test::TempDir dir;
    const auto file = dir.path() / "game.log";
    const auto older = dir.path() / "game.log.1";
    // A leftover of a long session is put aside at once.
    dir.write("game.log", std::string(150, 'x') + "\n");
    engine::set_log_to_stderr(false);
    engine::set_log_file(file, 100);
    // At 151 bytes the leftover is already over the limit of 100, so it moves to game.log.1 before
    // anything is logged.
    EXPECT_EQ(base_test::read_file(older).size(), 151u);
    for (int i = 0; i < 40; ++i) engine::log_message("line " + std::to_string(100 + i));  // 9 bytes each
    engine::set_log_file({});
    engine::set_log_to_stderr(true);

    // Eleven 9-byte lines fit in 100 bytes: 40 lines make files of 11, 11, 11 and 7.
    std::string last_seven;
    for (int i = 133; i < 140; ++i) last_seven += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(base_test::read_file(file), last_seven);
    const std::string previous = base_test::read_file(older);
    EXPECT_EQ(previous.size(), 99u);
    EXPECT_TRUE(previous.ends_with("line 132\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game.log.2"));
}

}  // namespace
