/*
 * Describes the game-wide tables as plain data without behaviour. GameInform is the root and owns
 * its lists by value, so copying it copies the whole tree. Rewards, shop entries and event results
 * come down to IdAmount pairs, while dialogs carry timings and text positions.
 */
#pragma once
// Prices, rewards, curves, events and dialogs from game_inform.

#include <string>
#include <vector>

#include "data/id_amount.hpp"

namespace chipstorm {

struct RewardData {
    int reward_id = 0;
    std::vector<IdAmount> rewards;
};

// Serves both the steps of an achievement and growth_fund_data, so a change to its fields reaches
// both tables.
struct AchieveRewardData {
    int index = 0;
    int target_value = 0;
    std::vector<IdAmount> rewards;
};

struct AchieveData {
    int achieve_id = 0;
    int achieve_categroy = 0;
    int achieve_name_num = 0;  // position in ui_script
    std::vector<AchieveRewardData> reward_datas;
};

struct EventData {
    int event_id = 0;
    std::vector<int> event_selects;
};

struct EventSelectData {
    int event_select_id = 0;
    std::vector<IdAmount> result_options;
};

struct DailyShopItemData {
    int index = 0;
    int discount = 0;
    IdAmount buy_need;
    IdAmount buy_get;
};

struct DialogTextInform {
    int id = 0;  // position in the dialog text list
    float delay_time = 0;
    float show_time = 0;
};

struct DialogData {
    int d_id = 0;
    std::vector<DialogTextInform> d_texts;
};

// A default-made object has empty lists, so code that indexes by level, chapter or id must check
// the size first.
struct GameInform {
    int version = 0;
    int charge_battery30_price = 0;
    std::vector<int> player1_level_exp;
    std::vector<int> novice_rewards;
    std::vector<int> epic_rewards;
    std::vector<int> stat_upgrade_prices;
    std::vector<int> chipset_upgrade_cnt;
    std::vector<int> chipset_upgrade_limit;
    std::vector<int> chipset_plus_prices;
    std::vector<int> drone_upgrade_cnt;
    std::vector<int> drone_plus_prices;
    std::vector<int> daily_reward_ids;
    std::vector<int> chapter_bgm_index;
    std::vector<AchieveData> achieve_datas;
    std::vector<RewardData> daily_reward_datas;
    std::vector<EventData> event_datas;
    std::vector<EventSelectData> event_select_datas;
    std::vector<float> atk_speed_ranges;
    std::vector<AchieveRewardData> growth_fund_data;
    std::vector<DailyShopItemData> daily_shop_data;
    std::vector<DialogData> dialog_data;
    std::vector<std::string> push_contents;
};

}  // namespace chipstorm
