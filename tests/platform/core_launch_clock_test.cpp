/*
 * Checks that the ready time is kept from its first report and lies between two readings of the
 * launch clock, and, on Linux, that lowering a thread's priority leaves the main thread alone.
 */
#include <gtest/gtest.h>

#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/core/launch_clock.hpp"
#include "platform/core/thread_priority.hpp"

namespace {

TEST(LaunchClock, TheFirstReadyCountsAndLiesWithinTheProcessLife) {
    const double before = engine::seconds_since_launch();
    EXPECT_GE(before, 0.0);
    // Holds only while nothing else in this process has reported ready.
    EXPECT_FALSE(engine::ready_seconds());
    engine::report_ready();
    const auto ready = engine::ready_seconds();
    ASSERT_TRUE(ready);
    // The launch is read from the kernel's 10 ms tick: allow that much either way.
    EXPECT_GE(*ready, before - 0.011);
    engine::report_ready();
    EXPECT_EQ(engine::ready_seconds(), ready);
    EXPECT_LE(*ready, engine::seconds_since_launch() + 0.011);
}

#if defined(__linux__)
int nice_of(long tid) {
    // On Linux nice values belong to threads, and PRIO_PROCESS accepts a thread id.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
}

TEST(ThreadPriority, OnlyTheCallingThreadIsLowered) {
    const long main_tid = syscall(SYS_gettid);
    const int main_nice = nice_of(main_tid);
    long worker_tid = 0;
    int worker_nice = 0;
    bool lowered = false;
    std::thread([&] {
        worker_tid = syscall(SYS_gettid);
        lowered = engine::lower_this_thread_priority();
        // Read inside the worker, as its id is no longer valid once the thread has ended.
        worker_nice = nice_of(worker_tid);
    }).join();
    EXPECT_TRUE(lowered);
    EXPECT_GE(worker_nice, 10);
    EXPECT_EQ(nice_of(main_tid), main_nice);
}
#endif

}  // namespace
