// A seeded bot run in a fresh process ends in the state pinned here, so a change
// that alters every run cannot pass unnoticed (the other determinism tests only
// compare two runs of one process with each other).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/json.hpp"

namespace {

// The end state of `chipstorm-cli sim --chapter 0 --seed 7 --bot --max-seconds 120` on the
// shipped tables and battle templates.
//
// When a change alters the game's rules on purpose (weapons, level-ups, skills, tables, templates,
// the bot), this test fails and prints the new value: check that the change was meant to alter
// the run, put the printed value here, and say so in the commit message. A change that should not
// touch the rules (a refactor, a tool, a screen) must leave the value alone.
constexpr std::uint64_t expected_state_hash = 7723776117697529067u;

std::string run(const std::string& m_command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(m_command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 4096> buf{};
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
    return out;
}

TEST(PinnedRun, SeededBotRunInAFreshProcessEndsInThePinnedState) {
    const std::string out = run(std::string("\"") + CHIPSTORM_CLI +
                                "\" sim --chapter 0 --seed 7 --bot --max-seconds 120 2>/dev/null");
    const auto line = out.substr(0, out.find('\n'));
    const auto result = engine::Json::parse(line, nullptr, false);
    ASSERT_TRUE(result.is_object() && result.contains("state_hash")) << "sim printed: " << out;
    const auto hash = result["state_hash"].get<std::uint64_t>();
    EXPECT_EQ(hash, expected_state_hash)
        << "The pinned run now ends in state_hash " << hash << " (" << line << ").\n"
        << "If the game's rules changed on purpose, set expected_state_hash in "
           "tests/battle/pinned_run_test.cpp to "
        << hash << " and say so in the commit message; otherwise this change alters every run by accident.";
}

}  // namespace
