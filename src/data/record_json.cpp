// Field lists of the stored player record, in declaration order.

#include "data/data_json.hpp"
#include "data/json_fields.hpp"

namespace chipstorm {

// Ties each stored key to a member of the record r. The quoted key is what identifies a value in
// stored data, so a member can be renamed freely while its key stays, but a changed key, even a
// corrected spelling such as in "growth_purchage_flag", no longer matches records already written.
// PlayerData is made up of other listed types: its run snapshot, loadouts and seasons use the
// lists above it, and the snapshot uses IdAmount in turn. A member left out of its list is not
// stored, although the defaulted comparison of its type still looks at it.
CHIPSTORM_JSON_FIELDS(IdAmount, f("id", r.id); f("amount", r.amount);)

CHIPSTORM_JSON_FIELDS(Player1Data, f("exp", r.exp); f("current_hp", r.current_hp);
                      f("current_cp", r.current_cp); f("chipset_level", r.chipset_level);
                      f("artifact_list", r.artifact_list); f("event_buff_list", r.event_buff_list);
                      f("got_ruby", r.got_ruby); f("current_wave", r.current_wave);
                      f("current_chapter", r.current_chapter); f("revive_flag", r.revive_flag);
                      f("die_flag", r.die_flag);)

CHIPSTORM_JSON_FIELDS(PlacedChipsets, f("chipsets", r.chipsets);)
CHIPSTORM_JSON_FIELDS(PlacedDrones, f("drones", r.drones);)
CHIPSTORM_JSON_FIELDS(MySeason, f("season", r.season); f("target", r.target);
                      f("get_reward_flag", r.get_reward_flag); f("clear_sec", r.clear_sec);)
CHIPSTORM_JSON_FIELDS(SeasonData, f("season", r.season); f("target", r.target);)
CHIPSTORM_JSON_FIELDS(ScoreClass, f("score", r.score);)

CHIPSTORM_JSON_FIELDS(
    PlayerData, f("user_id", r.user_id); f("player1_data", r.player1_data); f("datachip", r.datachip);
    f("ruby", r.ruby); f("germanium", r.germanium); f("carbon", r.carbon); f("battery", r.battery);
    f("gacha_cnt", r.gacha_cnt); f("d_gacha_cnt", r.d_gacha_cnt); f("placed_chipsets", r.placed_chipsets);
    f("chipset_plus", r.chipset_plus); f("chipset_grade", r.chipset_grade); f("chipset_cnt", r.chipset_cnt);
    f("current_placed_chipset", r.current_placed_chipset);
    f("current_ready_chipset_sort", r.current_ready_chipset_sort); f("placed_drones", r.placed_drones);
    f("drone_plus", r.drone_plus); f("drone_grade", r.drone_grade); f("drone_cnt", r.drone_cnt);
    f("current_placed_drone", r.current_placed_drone);
    f("current_ready_drone_sort", r.current_ready_drone_sort); f("epic_opened", r.epic_opened);
    f("chapter_opened", r.chapter_opened); f("stat_level", r.stat_level);
    f("achieve_reward_index", r.achieve_reward_index); f("achieve_current_cnt", r.achieve_current_cnt);
    f("special_purchase_flag", r.special_purchase_flag); f("growth_purchage_flag", r.growth_purchage_flag);
    f("growth_fund_get_flag", r.growth_fund_get_flag); f("daily_shop_target", r.daily_shop_target);
    f("daily_shop_get_flag", r.daily_shop_get_flag); f("current_chapter", r.current_chapter);
    f("current_epic", r.current_epic); f("current_novice_quest", r.current_novice_quest);
    f("current_epic_quest", r.current_epic_quest); f("daily_reward_index", r.daily_reward_index);
    f("daily_recharge_cnt", r.daily_recharge_cnt); f("daily_recharge_cnt2", r.daily_recharge_cnt2);
    f("login_cnt", r.login_cnt); f("novice_present", r.novice_present);
    f("change_chipset_cnt", r.change_chipset_cnt); f("change_drone_cnt", r.change_drone_cnt);
    f("tut_state", r.tut_state); f("bernard_version", r.bernard_version); f("current_skin", r.current_skin);
    f("fail_cnt", r.fail_cnt); f("pad_type", r.pad_type); f("seasonList", r.seasonList);
    f("gacha_numbers", r.gacha_numbers); f("gacha_numbers2", r.gacha_numbers2);
    f("gp_chipsets", r.gp_chipsets); f("target_battery_charge_time", r.target_battery_charge_time);
    f("expire_garilla_price_time", r.expire_garilla_price_time); f("saved_date", r.saved_date);
    f("saved_date2", r.saved_date2); f("language_code", r.language_code); f("musicOn", r.musicOn);
    f("soundOn", r.soundOn); f("statusOn", r.statusOn); f("vibrateOn", r.vibrateOn); f("pushOn", r.pushOn);
    f("vpadOn", r.vpadOn); f("epic_flag", r.epic_flag); f("vip_flag", r.vip_flag);
    f("did_review", r.did_review);)

}  // namespace chipstorm
