// Field lists of the JSON tables (chapter timetables and game_inform).

#include "data/data_json.hpp"
#include "data/json_fields.hpp"

namespace chipstorm {

// Each list pairs a JSON key with a member of the record r, one f call per field, closed by a
// semicolon as a statement of its own. The key strings are the names in the data files, so they
// must keep their exact spelling, achieve_categroy included, even if a member is renamed. A new
// member needs its own f entry to take part. Nested records have lists of their own:
// chapterInformData holds chapters, a chapterInform holds waves, and a chapterWave holds
// monster_packs, so a field added to MonsterPack is listed there and not in the outer types.
CHIPSTORM_JSON_FIELDS(MonsterPack, f("monster_id", r.monster_id); f("spawn_delay", r.spawn_delay);
                      f("spawn_cnt", r.spawn_cnt); f("spawn_interval", r.spawn_interval);)
CHIPSTORM_JSON_FIELDS(chapterWave, f("wave_index", r.wave_index); f("wave_time", r.wave_time);
                      f("monster_packs", r.monster_packs);)
CHIPSTORM_JSON_FIELDS(chapterInform, f("chapter", r.chapter); f("waves", r.waves);
                      f("start_dialog", r.start_dialog); f("end_dialog", r.end_dialog);)
CHIPSTORM_JSON_FIELDS(chapterInformData, f("version", r.version); f("chapters", r.chapters);)

CHIPSTORM_JSON_FIELDS(RewardData, f("reward_id", r.reward_id); f("rewards", r.rewards);)
CHIPSTORM_JSON_FIELDS(AchieveRewardData, f("index", r.index); f("target_value", r.target_value);
                      f("rewards", r.rewards);)
CHIPSTORM_JSON_FIELDS(AchieveData, f("achieve_id", r.achieve_id); f("achieve_categroy", r.achieve_categroy);
                      f("achieve_name_num", r.achieve_name_num); f("reward_datas", r.reward_datas);)
CHIPSTORM_JSON_FIELDS(EventData, f("event_id", r.event_id); f("event_selects", r.event_selects);)
CHIPSTORM_JSON_FIELDS(EventSelectData, f("event_select_id", r.event_select_id);
                      f("result_options", r.result_options);)
CHIPSTORM_JSON_FIELDS(DailyShopItemData, f("index", r.index); f("discount", r.discount);
                      f("buy_need", r.buy_need); f("buy_get", r.buy_get);)
CHIPSTORM_JSON_FIELDS(DialogTextInform, f("id", r.id); f("delay_time", r.delay_time);
                      f("show_time", r.show_time);)
CHIPSTORM_JSON_FIELDS(DialogData, f("d_id", r.d_id); f("d_texts", r.d_texts);)

CHIPSTORM_JSON_FIELDS(
    GameInform, f("version", r.version); f("charge_battery30_price", r.charge_battery30_price);
    f("player1_level_exp", r.player1_level_exp); f("novice_rewards", r.novice_rewards);
    f("epic_rewards", r.epic_rewards); f("stat_upgrade_prices", r.stat_upgrade_prices);
    f("chipset_upgrade_cnt", r.chipset_upgrade_cnt); f("chipset_upgrade_limit", r.chipset_upgrade_limit);
    f("chipset_plus_prices", r.chipset_plus_prices); f("drone_upgrade_cnt", r.drone_upgrade_cnt);
    f("drone_plus_prices", r.drone_plus_prices); f("daily_reward_ids", r.daily_reward_ids);
    f("chapter_bgm_index", r.chapter_bgm_index); f("achieve_datas", r.achieve_datas);
    f("daily_reward_datas", r.daily_reward_datas); f("event_datas", r.event_datas);
    f("event_select_datas", r.event_select_datas); f("atk_speed_ranges", r.atk_speed_ranges);
    f("growth_fund_data", r.growth_fund_data); f("daily_shop_data", r.daily_shop_data);
    f("dialog_data", r.dialog_data); f("push_contents", r.push_contents);)

}  // namespace chipstorm
