#include "battle/sim_bot_policy.hpp"

#include <algorithm>

#include "battle/play_manager.hpp"
#include "battle/run_choice_rules.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {

SimBotPolicy SimBotPolicy::from_json(const engine::Json& m_json) {
    SimBotPolicy p;
    p.levelup_priority = m_json.value("levelup_priority", p.levelup_priority);
    p.reroll_min_rubies = m_json.value("reroll_min_rubies", p.reroll_min_rubies);
    p.reroll_if_best_rank_above = m_json.value("reroll_if_best_rank_above", p.reroll_if_best_rank_above);
    p.artifact_leave = m_json.value("artifact_leave", p.artifact_leave);
    if (auto it = m_json.find("event_choices"); it != m_json.end() && it->is_object())
        for (const auto& [event, choice] : it->items())
            p.event_choices.emplace_back(std::stoi(event), choice.get<int>());
    return p;
}

SimBotPolicy SimBotPolicy::load(const engine::Resources& m_resources) {
    const auto text = m_resources.load_text("sim/bot_policy.json");
    if (!text) return {};
    try {
        return from_json(engine::Json::parse(*text));
    } catch (const std::exception& e) {
        engine::log_error(std::string("sim/bot_policy.json: ") + e.what());
        return {};
    }
}

int SimBotPolicy::rank(int m_chipset) const {
    const auto it = std::find(levelup_priority.begin(), levelup_priority.end(), m_chipset);
    return it == levelup_priority.end() ? static_cast<int>(levelup_priority.size())
                                        : static_cast<int>(it - levelup_priority.begin());
}

int SimBotPolicy::event_choice(int m_event) const {
    for (const auto& [event, choice] : event_choices)
        if (event == m_event) return choice;
    return 0;
}

bool SimBotPolicy::act(PlayManager& m_pm, SimChoices& m_choices) const {
    if (m_pm.pause_shown()) {
        m_pm.hidePausePanel();
        return true;
    }
    if (m_pm.levelup_shown()) {
        int best = 0;
        for (int i = 1; i < m_pm.levelup_shown_count(); ++i)
            if (rank(m_pm.levelup_select_index[i]) < rank(m_pm.levelup_select_index[best])) best = i;
        const int price = reroll_price(m_pm.reroll_cnt);
        const bool want_reroll = rank(m_pm.levelup_select_index[best]) > reroll_if_best_rank_above &&
                                 reroll_offered(m_pm.levelup_shown_count(), m_pm.reroll_cnt) &&
                                 m_pm.player_data().ruby - price >= reroll_min_rubies;
        if (want_reroll) {
            if (!m_pm.reroll_button_shown()) return false;  // it comes up after two seconds
            m_pm.reroll_event();
            m_choices.rerolls += 1;
            return true;
        }
        m_choices.levelups.push_back(m_pm.levelup_select_index[best]);
        m_pm.levelup_select_event(best);
        return true;
    }
    if (m_pm.artifact_offer_shown()) {
        const bool leave = std::find(artifact_leave.begin(), artifact_leave.end(), m_pm.current_artifact) !=
                           artifact_leave.end();
        leave ? m_pm.hide_new_artifact_panel() : m_pm.artifact_get_event();
        return true;
    }
    if (m_pm.event_shown()) {
        if (m_pm.current_select_event_num < 0) {
            const int choice = event_choice(m_pm.current_event_num);
            m_choices.events.emplace_back(m_pm.current_event_num, choice);
            m_pm.event_select_event(choice);
            // A choice the event lacks: the first one.
            if (m_pm.current_select_event_num < 0) m_pm.event_select_event(0);
        } else {
            m_pm.hide_event_panel();
        }
        return true;
    }
    return false;
}

}  // namespace chipstorm
