/*
 * Works out what a run may offer: the chipsets that can still level, the choices drawn from them,
 * the reroll's price and limit, the next field event and the texts beside them. Nothing is kept
 * between calls; the record and run data are only read, and chance comes from the generator passed
 * in. A candidate list and a choice count go into draw_levelup_choices, which says what fills each
 * slot and how many are shown.
 */
#include "battle/run_choice_rules.hpp"

#include <algorithm>
#include <array>

#include "data/text_format.hpp"

namespace chipstorm {

namespace {

int at_or(const std::vector<int>& m_list, int m_index, int m_default) {
    return m_index >= 0 && m_index < static_cast<int>(m_list.size()) ? m_list[m_index] : m_default;
}

// Together the two lists hold 0 to 19 once each, so a redraw from the pool can't bring back a
// replaced event.
constexpr std::array<int, 6> kLateReplaced{2, 4, 11, 14, 15, 19};
constexpr std::array<int, 14> kLatePool{0, 1, 3, 5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18};

}  // namespace

// Keeps the loadout's order. Empty slots (negative ids), chipsets with a negative or missing grade
// and those already at m_max_level are left out; a bad loadout index gives an empty list.
std::vector<int> placed_chipset_candidates(const PlayerData& m_record, const Player1Data& m_run,
                                           int m_max_level) {
    std::vector<int> out;
    const int loadout = m_record.current_placed_chipset;
    if (loadout < 0 || loadout >= static_cast<int>(m_record.placed_chipsets.size())) return out;
    for (int id : m_record.placed_chipsets[loadout].chipsets) {
        if (id < 0) continue;
        if (at_or(m_record.chipset_grade, id, -1) < 0) continue;
        // A chipset the run cannot level (outside the run's table) is never offered.
        if (id >= static_cast<int>(m_run.chipset_level.size())) continue;
        if (m_run.chipset_level[id] < m_max_level) out.push_back(id);
    }
    return out;
}

// Between 3 and 5. An m_extra_select_chipset of 25 adds a choice about one time in four; 0 never
// does.
int levelup_choice_count(bool m_vip_flag, float m_extra_select_chipset, engine::Random& m_random) {
    int c = 3;
    if (m_vip_flag) c += 1;
    if (m_random.range(0.0f, 100.0f) < m_extra_select_chipset) c += 1;
    return c;
}

// Slots without a choice stay -1. With 7 different candidates, 3 choices and 5 slots, all five are
// filled but shown is 3. With 2 candidates nothing is drawn: they keep their order and shown is 2.
LevelupDraw draw_levelup_choices(std::vector<int> m_candidates, int m_choices, int m_slots,
                                 engine::Random& m_random) {
    LevelupDraw out;
    out.select_index.assign(static_cast<std::size_t>(std::max(m_slots, 0)), -1);
    const int n = static_cast<int>(m_candidates.size());
    if (n > m_choices) {
        for (int& slot : out.select_index) {
            if (m_candidates.empty()) break;
            const int pick = m_random.range(0, static_cast<int>(m_candidates.size()));
            slot = m_candidates[pick];
            // Taken out of the local copy so the same entry can't be drawn twice.
            m_candidates.erase(m_candidates.begin() + pick);
        }
        out.shown = std::min(m_choices, m_slots);
    } else {
        out.shown = std::min(n, m_slots);
        for (int i = 0; i < out.shown; ++i) out.select_index[i] = m_candidates[i];
    }
    return out;
}

std::string levelup_title(const std::string& m_name, int m_next_level) {
    if (m_next_level >= 5) return m_name + " <color=#FFBB28><size=30>LV.MAX</size></color>";
    return m_name + " <color=yellow><size=30>LV." + two_digits(m_next_level) + "</size></color>";
}

// m_pip counts from 0 and levels from 1: for next level 3, pips 0 and 1 are owned, 2 blinks and
// the rest are empty.
LevelPip levelup_pip(int m_pip, int m_next_level) {
    if (m_pip + 1 == m_next_level) return LevelPip::blink;
    return m_pip < m_next_level - 1 ? LevelPip::owned : LevelPip::empty;
}

// 20, then 40. reroll_offered stops at a count of 2, so the 60 after that isn't offered.
int reroll_price(int m_reroll_cnt) {
    return 20 * (m_reroll_cnt + 1);
}

bool reroll_offered(int m_shown, int m_reroll_cnt) {
    return m_shown >= 2 && m_reroll_cnt <= 1;
}

// A negative number brings its own minus, and zero gets no sign.
std::string signed_amount(float m_amount) {
    const std::string digits = TextArg(m_amount).format("");
    return m_amount > 0 ? "+" + digits : digits;
}

std::string option_line(const std::string& m_format, float m_amount) {
    if (m_amount == 0) return m_format;
    return format_text(m_format, {signed_amount(m_amount)});
}

std::string artifact_option_text(const ArtifactInform& m_artifact,
                                 const std::vector<std::string>& m_item_option_content) {
    std::string text;
    // The first option counts if either its id or its amount is set, so option 0 with amount 5 is
    // written. The second needs both.
    if (m_artifact.option0 != 0 || m_artifact.option_amount0 != 0)
        text = option_line(text_entry(m_item_option_content, m_artifact.option0), m_artifact.option_amount0);
    if (m_artifact.option1 != 0 && m_artifact.option_amount1 != 0)
        text += "\n" +
                option_line(text_entry(m_item_option_content, m_artifact.option1), m_artifact.option_amount1);
    return text;
}

// Event 2 turns into 0 when there are no artifacts. Above level 45 an event from kLateReplaced is
// drawn again from kLatePool, whatever m_event_count is.
int draw_field_event(int m_event_count, bool m_no_artifacts, int m_level, engine::Random& m_random) {
    int e = m_random.range(0, m_event_count);
    if (e == 2 && m_no_artifacts) e = 0;
    if (m_level > 45 && std::find(kLateReplaced.begin(), kLateReplaced.end(), e) != kLateReplaced.end())
        e = kLatePool[m_random.range(0, static_cast<int>(kLatePool.size()))];
    return e;
}

}  // namespace chipstorm
