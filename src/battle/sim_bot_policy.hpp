#pragma once
// The headless player's choices: which level-up item it takes, when it pays a
// reroll, which artifacts it takes, which choice of each field event and how
// it moves. The rules are data (resources/sim/bot_policy.json), the draws are
// the run's own, so a seeded run with choices repeats exactly.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/bot_steer_policy.hpp"
#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"

namespace chipstorm {

class PlayManager;

struct SimChoices {
    std::vector<int> levelups;  // chipset ids taken, in order
    int rerolls = 0;
    std::vector<std::pair<int, int>> events;  // event number, choice
};

class SimBotPolicy {
public:
    // Chipset ids, most wanted first; the others after them in slot order.
    std::vector<int> levelup_priority;
    // Rerolls only with at least this many rubies left after paying.
    int reroll_min_rubies = 60;
    // Rerolls when the best item on offer ranks worse than this (0 is the top).
    int reroll_if_best_rank_above = 3;
    std::vector<int> artifact_leave;
    // Choice per event number; the first choice otherwise.
    std::vector<std::pair<int, int>> event_choices;
    BotSteerPolicy steer;

    // Throws std::runtime_error naming the key at fault (a wrong type, a number out of
    // range, an unknown key).
    static SimBotPolicy from_json(const engine::Json& m_json);
    // As from_json, the error prefixed with m_file; a parse error too.
    static SimBotPolicy parse(std::string_view m_text, const std::string& m_file);
    // The shipped policy; the defaults when the file is missing, or (logged) unreadable.
    static SimBotPolicy load(const engine::Resources& m_resources);

    // Answers the open panel; false when nothing is open or it waits (for the reroll button).
    bool act(PlayManager& m_pm, SimChoices& m_choices) const;

    [[nodiscard]] int rank(int m_chipset) const;
    [[nodiscard]] int event_choice(int m_event) const;
};

}  // namespace chipstorm
