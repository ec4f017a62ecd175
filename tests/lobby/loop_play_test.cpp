// The headless play command's runs repeat exactly for a seed and keep one record.

#include <gtest/gtest.h>

#include <regex>

#include "lobby/loop_play.hpp"
#include "lobby_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

std::vector<std::string> play_lines(const std::filesystem::path& m_data, int m_runs,
                                    float m_max_minutes = 40) {
    engine::PrefabLibrary prefabs(game_registry(), engine::Resources(engine::Resources::default_root()));
    LoopPlayOptions options;
    options.runs = m_runs;
    options.seed = 7;
    options.data = m_data;
    options.prefabs = &prefabs;
    options.max_run_minutes = m_max_minutes;
    std::vector<std::string> lines;
    EXPECT_EQ(run_loop(options,
                       [&](const LoopRunLine& m_line) {
                           // Everything but the wall time.
                           lines.push_back(std::regex_replace(m_line.to_json(),
                                                              std::regex(",\"wall_seconds\":[0-9.e-]+"), ""));
                       }),
              0);
    return lines;
}

TEST(LoopPlay, TheSameSeedPlaysTheSameRunsAndTheRecordCarriesOn) {
    base_test::TempDir first;
    base_test::TempDir second;
    const auto a = play_lines(first.path(), 1);
    const auto b = play_lines(second.path(), 1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a, b);
    const engine::Json line = engine::Json::parse(a[0]);
    EXPECT_EQ(line["chapter"], 0);
    EXPECT_EQ(line["result"], "clear");
    EXPECT_GT(line["datachips"].get<int>(), 0);
    EXPECT_EQ(line["chapter_progress"]["latest"], 1);

    // A second invocation on the same folder goes on with the same record: chapter 2 next.
    const auto next = play_lines(first.path(), 1, 0.5f);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(engine::Json::parse(next[0])["chapter"], 1);
    EXPECT_EQ(engine::Json::parse(next[0])["result"], "timeout");
}

}  // namespace
}  // namespace chipstorm::lobby_test
