// A process killed in the middle of saving never leaves a lost or mixed record: after each kill the
// store reopens healthy and holds one whole value, never older than one seen before.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "base_temp_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/base/save_store_opening.hpp"

namespace {

// "n=<count>;" followed by a body that repeats the count, so a torn value cannot pass as whole.
std::string value_for(long n) {
    std::string v = "n=" + std::to_string(n) + ";";
    while (v.size() < 6000) v += std::to_string(n) + ",";
    return v;
}

long whole_count(const std::string& v) {
    const auto end = v.find(';');
    if (v.rfind("n=", 0) != 0 || end == std::string::npos) return -1;
    const long n = std::stol(v.substr(2, end - 2));
    return v == value_for(n) ? n : -1;
}

[[noreturn]] void save_for_ever(const std::filesystem::path& file, long from) {
    auto opened = engine::open_save_store(file);
    for (long n = from;; ++n) opened.store->save("KRVLive", value_for(n));
}

TEST(SaveKill, KillsDuringSavesNeverLoseOrMixTheRecord) {
    base_test::TempDir dir;
    const auto file = dir.path() / "save.db";
    engine::set_log_to_stderr(false);
    std::mt19937 pick(20261226);
    long seen = -1;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_for_ever(file, seen + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + pick() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        auto opened = engine::open_save_store(file);
        ASSERT_EQ(opened.health, engine::StoreHealth::ok);
        const auto stored = opened.store->load("KRVLive");
        if (!stored) {
            EXPECT_EQ(seen, -1) << "a record once saved went missing";
            continue;
        }
        const long n = whole_count(*stored);
        ASSERT_GE(n, 0) << "torn value";
        EXPECT_GE(n, seen) << "an older value came back";
        seen = n;
    }
    engine::set_log_to_stderr(true);
    EXPECT_GT(seen, 0) << "the child never got a save through";
}

}  // namespace
