#pragma once
// The arithmetic of the run's choices, apart from the scene: level-up
// candidates, draws, titles, pips and reroll prices; artifact option texts;
// which field event comes up and how a result line reads.

#include <string>
#include <vector>

#include "data/artifact_inform.hpp"
#include "data/id_amount.hpp"
#include "data/player1_data.hpp"
#include "data/player_data.hpp"
#include "platform/base/random.hpp"

namespace chipstorm {

// Loadout slots in order whose chipset is owned and below m_max_level; a chipset
// placed twice is a candidate twice.
std::vector<int> placed_chipset_candidates(const PlayerData& m_record, const Player1Data& m_run,
                                           int m_max_level);
// 3, one more with VIP, one more when a roll in [0, 100] is below m_extra_select_chipset.
int levelup_choice_count(bool m_vip_flag, float m_extra_select_chipset, engine::Random& m_random);
// The offer: with more candidates than m_choices, m_slots uniform draws without
// replacement (the first m_choices are shown); otherwise every candidate in slot order.
struct LevelupDraw {
    std::vector<int> select_index;  // one entry per item slot
    int shown = 0;
};
LevelupDraw draw_levelup_choices(std::vector<int> m_candidates, int m_choices, int m_slots,
                                 engine::Random& m_random);
// Name with the next level's tag: " LV.03" in yellow, or the orange LV.MAX from level 5 on.
std::string levelup_title(const std::string& m_name, int m_next_level);
enum class LevelPip { blink, owned, empty };
LevelPip levelup_pip(int m_pip, int m_next_level);
// 20 for the first reroll, 40 for the second.
int reroll_price(int m_reroll_cnt);
bool reroll_offered(int m_shown, int m_reroll_cnt);

// "+4", "-15", "2.5": an option amount as the option texts expect it.
std::string signed_amount(float m_amount);
// An option text formatted with its signed amount, or as written when the amount is 0.
std::string option_line(const std::string& m_format, float m_amount);
// The artifact's one or two option lines.
std::string artifact_option_text(const ArtifactInform& m_artifact,
                                 const std::vector<std::string>& m_item_option_content);

// The event that opens: uniform over m_event_count; 2 without artifacts becomes 0;
// above level 45 the risky events are swapped for one of the safe pool.
int draw_field_event(int m_event_count, bool m_no_artifacts, int m_level, engine::Random& m_random);
inline constexpr int max_event_results = 5;

}  // namespace chipstorm
