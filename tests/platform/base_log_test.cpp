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
    dir.write("logs/game.log", "earlier\n");
    engine::set_log_to_stderr(false);
    engine::set_log_file(file);
    engine::log_message("No chapter_inform Data!!!");
    engine::log_error("cannot read");
    // Flushed per line: readable before the file is closed.
    EXPECT_EQ(base_test::read_file(file), "earlier\nNo chapter_inform Data!!!\nerror: cannot read\n");
    engine::set_log_file({});
    engine::log_message("not in the file");
    engine::set_log_to_stderr(true);
    EXPECT_EQ(base_test::read_file(file), "earlier\nNo chapter_inform Data!!!\nerror: cannot read\n");
}

}  // namespace
