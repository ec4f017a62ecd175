/*
 * Checks which folders a new TempDir sweeps and how its folder names are parsed. The first test
 * plants folders for an exited process, for the running one and for a similarly named test, then
 * builds a TempDir, whose constructor does the sweeping.
 */
#include "platform/base_temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A process number that is certainly gone: a child that has exited and been reaped.
pid_t gone_pid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    // Until it is waited for, an exited child stays a zombie that kill(pid, 0) still finds.
    waitpid(child, &status, 0);
    return child;
}

TEST(TempDirLeftOvers, ACrashedRunsFolderGoesOthersStay) {
    // Has to spell the running test's suite and name, as the constructor builds its prefix from
    // them.
    const std::string prefix = "chipstorm_TempDirLeftOvers_ACrashedRunsFolderGoesOthersStay_";
    const fs::path tmp = fs::temp_directory_path();
    const fs::path crashed = tmp / (prefix + std::to_string(gone_pid()) + "_17");
    const fs::path running = tmp / (prefix + std::to_string(getpid()) + "_18");
    // After the prefix this leaves "2_", the pid and "_19": the second underscore makes the owner
    // 0, so the folder stays although its process is gone.
    const fs::path longer_name = tmp / (prefix + "2_" + std::to_string(gone_pid()) + "_19");  // test "..._2"
    for (const auto& dir : {crashed, running, longer_name}) fs::create_directories(dir / "inner");
    {
        base_test::TempDir dir;
        EXPECT_TRUE(fs::is_directory(dir.path()));
        EXPECT_EQ(base_test::TempDir::owner_of(dir.path().filename().string(), prefix), getpid());
        EXPECT_FALSE(fs::exists(crashed));
        EXPECT_TRUE(fs::exists(running));
        EXPECT_TRUE(fs::exists(longer_name));
    }
    fs::remove_all(running);
    fs::remove_all(longer_name);
}

TEST(TempDirLeftOvers, OnlyItsOwnNamesHaveAnOwner) {
    const std::string prefix = "chipstorm_S_T_";
    EXPECT_EQ(base_test::TempDir::owner_of("chipstorm_S_T_123_456", prefix), 123);
    for (const char* other :
         {"chipstorm_S_T_123", "chipstorm_S_T_1_2_3", "chipstorm_S_T_x_2", "chipstorm_S_T2_1_2",
          "chipstorm_S_T__2", "chipstorm_S_T_1234567890123_1", "other_S_T_1_2"})
        EXPECT_EQ(base_test::TempDir::owner_of(other, prefix), 0) << other;
}

}  // namespace
