// Handles check their target's life in a shared table whose places are reused: a handle to
// something removed must stay none whatever takes its place (or its address) afterwards.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

// AddressSanitizer keeps freed memory out of use for a while, so addresses are not taken again.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_freed_memory_comes_back = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool k_freed_memory_comes_back = false;
#else
constexpr bool k_freed_memory_comes_back = true;
#endif
#else
constexpr bool k_freed_memory_comes_back = true;
#endif

using core_test::Journal;
using engine::GameObject;
using engine::Handle;

struct Taken {
    Handle<GameObject> object;
    Handle<core_test::Recorder> component;
    const GameObject* address;
};

class HandleReuse : public ::testing::Test {
protected:
    Journal log;  // outlives the app, whose teardown still reports
    engine::HeadlessApp app{core_test::quiet_options()};
    engine::Scene& scene = app.scene();

    std::vector<Taken> make(int n, const std::string& name) {
        std::vector<Taken> out;
        for (int i = 0; i < n; ++i) {
            GameObject& o = scene.create_object(name);
            auto& r = o.add_component<core_test::Recorder>(log, name);
            out.push_back({o.handle(), r.handle_as<core_test::Recorder>(), &o});
        }
        return out;
    }
};

TEST_F(HandleReuse, HandlesToRemovedTargetsStayNoneWhenTheirPlacesAreTakenAgain) {
    std::vector<std::vector<Taken>> rounds;
    for (int round = 0; round < 6; ++round) {
        rounds.push_back(make(50, "round" + std::to_string(round)));
        if (round == 5) break;
        for (const Taken& t : rounds.back()) scene.destroy(*t.object);
        app.step_frames(1);
    }
    int same_address = 0;
    for (std::size_t round = 0; round + 1 < rounds.size(); ++round)
        for (const Taken& t : rounds[round]) {
            EXPECT_FALSE(t.object) << "round " << round;
            EXPECT_FALSE(t.component) << "round " << round;
            for (const Taken& now : rounds.back()) same_address += now.address == t.address ? 1 : 0;
        }
    for (const Taken& t : rounds.back()) {
        ASSERT_TRUE(t.object);
        EXPECT_EQ(t.object.get(), t.address);
        EXPECT_EQ(t.component->label(), "round5");
    }
    // The allocator hands freed memory out again, so old handles point where new objects live.
    if (k_freed_memory_comes_back)
        EXPECT_GT(same_address, 0) << "the case this test is about did not come up";
}

// Scenes on several threads (the balance sweep's workers) share the table: no two live
// targets may ever share a place, or one's removal would end the other's handles.
TEST(HandleThreads, ScenesOnSeveralThreadsNeverShareAPlace) {
    constexpr int threads = 4;
    std::vector<int> wrong(threads, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w)
        workers.emplace_back([&wrong, w] {
            engine::Scene scene;
            for (int round = 0; round < 20; ++round) {
                std::vector<Handle<GameObject>> kept, gone;
                for (int i = 0; i < 200; ++i) {
                    GameObject& o = scene.create_object("o");
                    (i % 2 ? kept : gone).push_back(o.handle());
                }
                for (const auto& h : gone) scene.destroy(*h);
                scene.remove_destroyed();
                for (const auto& h : kept) wrong[w] += h ? 0 : 1;
                for (const auto& h : gone) wrong[w] += h ? 1 : 0;
                for (const auto& h : kept) scene.destroy(*h);
                scene.remove_destroyed();
            }
        });
    for (auto& t : workers) t.join();
    for (int w = 0; w < threads; ++w) EXPECT_EQ(wrong[w], 0) << "thread " << w;
}

}  // namespace
