/*
 * Checks where the time endpoint comes from: a set environment variable wins over the JSON file,
 * and a missing or malformed file gives an empty endpoint instead of an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "online/online_config.hpp"
#include "platform/base_temp_dir.hpp"

namespace chipstorm {
namespace {

TEST(OnlineConfig, EnvironmentOverridesTheFileAndBadFilesAreIgnored) {
    base_test::TempDir temp;  // its own folder, so overlapping runs do not share the file
    const auto& dir = temp.path();
    const auto file = dir / "config.json";
    // A value inherited from the shell would override the files below.
    unsetenv("CHIPSTORM_TIME_ENDPOINT");

    EXPECT_EQ(OnlineConfig::load(dir / "missing.json").time_endpoint, "");

    // The temporary stream closes at the end of the statement, so load() reads the complete text.
    std::ofstream(file) << R"({"time_endpoint": "https://example.invalid/date"})";
    EXPECT_EQ(OnlineConfig::load(file).time_endpoint, "https://example.invalid/date");

    setenv("CHIPSTORM_TIME_ENDPOINT", "http://127.0.0.1:9/date", 1);
    EXPECT_EQ(OnlineConfig::load(file).time_endpoint, "http://127.0.0.1:9/date");
    unsetenv("CHIPSTORM_TIME_ENDPOINT");

    std::ofstream(file) << "[not json";
    EXPECT_EQ(OnlineConfig::load(file).time_endpoint, "");
}

}  // namespace
}  // namespace chipstorm
