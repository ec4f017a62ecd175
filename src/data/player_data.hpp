/*
 * Holds the player's saved state and, through the member initializers, defines what a new record
 * looks like. Per-item arrays are indexed by id, with one array per property, so the entries at
 * one index belong together. The two static helpers build the arrays whose first entries differ
 * from the rest. A field added here also needs an entry in the PlayerData list of record_json.cpp
 * to be stored.
 */
#pragma once
// The player's whole record. Fields are stored by name in this order; array
// lengths are the defaults a new record is created with, and a stored record
// keeps whatever lengths it was written with.

#include <cstdint>
#include <string>
#include <vector>

#include "data/my_season.hpp"
#include "data/placed_chipsets.hpp"
#include "data/placed_drones.hpp"
#include "data/player1_data.hpp"

namespace chipstorm {

struct PlayerData {
    std::string user_id;
    Player1Data player1_data;
    std::int64_t datachip = 1000;
    int ruby = 10;
    int germanium = 0;
    int carbon = 0;
    int battery = 30;
    int gacha_cnt = 0;
    int d_gacha_cnt = 0;
    // Three loadouts, each starting with ids 0, 1, 2, 3 and 6. initial_chipset_grade marks all of
    // these as owned, so the two defaults must change together.
    std::vector<PlacedChipsets> placed_chipsets = std::vector<PlacedChipsets>(3);
    std::vector<int> chipset_plus = std::vector<int>(100, 0);
    std::vector<int> chipset_grade = initial_chipset_grade();  // -1 = not owned
    std::vector<int> chipset_cnt = std::vector<int>(100, 0);
    int current_placed_chipset = 0;
    int current_ready_chipset_sort = 0;
    // Each of the three loadouts starts with two empty slots and one locked slot.
    std::vector<PlacedDrones> placed_drones = std::vector<PlacedDrones>(3);
    std::vector<int> drone_plus = std::vector<int>(50, 0);
    std::vector<int> drone_grade = std::vector<int>(50, -1);
    std::vector<int> drone_cnt = std::vector<int>(50, 0);
    // The default 10 therefore means loadout 0; subtract 10 before using it as an index into
    // placed_drones.
    int current_placed_drone = 10;  // 10 + loadout number
    int current_ready_drone_sort = 0;
    std::vector<int> epic_opened = first_opened(50);
    // Only chapter 0 starts unlocked, with 1 as its best wave.
    std::vector<int> chapter_opened = first_opened(300);  // 0 = locked, else best wave
    std::vector<int> stat_level = std::vector<int>(30, 0);
    std::vector<int> achieve_reward_index = std::vector<int>(30, 0);
    std::vector<int> achieve_current_cnt = std::vector<int>(30, 0);
    std::vector<bool> special_purchase_flag = std::vector<bool>(10, false);
    bool growth_purchage_flag = false;
    std::vector<bool> growth_fund_get_flag = std::vector<bool>(10, false);
    std::vector<int> daily_shop_target = std::vector<int>(3, -1);  // -1 = not yet rolled
    std::vector<bool> daily_shop_get_flag = std::vector<bool>(3, false);
    int current_chapter = 0;
    int current_epic = 0;
    int current_novice_quest = -1;
    int current_epic_quest = 0;
    int daily_reward_index = 0;
    int daily_recharge_cnt = 0;
    int daily_recharge_cnt2 = 0;
    int login_cnt = 0;
    int novice_present = 0;
    int change_chipset_cnt = 0;
    int change_drone_cnt = 0;
    int tut_state = 0;
    int bernard_version = 0;
    int current_skin = -1;  // -1: take bernard_version at start-up
    int fail_cnt = 0;
    int pad_type = 1;
    std::vector<MySeason> seasonList;
    std::vector<int> gacha_numbers;
    std::vector<int> gacha_numbers2;
    std::vector<int> gp_chipsets = std::vector<int>(3, 0);
    std::string target_battery_charge_time;
    std::string expire_garilla_price_time;  // "" = no offer
    std::string saved_date;
    std::string saved_date2;
    std::string language_code;
    bool musicOn = true;
    bool soundOn = true;
    bool statusOn = true;
    bool vibrateOn = true;
    bool pushOn = true;
    bool vpadOn = true;
    bool epic_flag = false;
    bool vip_flag = false;
    bool did_review = false;

    // Compares every field, and vectors by length as well as content, so a stored record with a
    // shorter array differs from a new one even if the shared entries match.
    bool operator==(const PlayerData&) const = default;

    // The ten starter chipsets are owned at grade 0.
    static std::vector<int> initial_chipset_grade() {
        // Starting from -1 matters because 0 is a real grade: ids 0 to 9 become owned and 10 to 99
        // stay not owned.
        std::vector<int> grades(100, -1);
        for (int i = 0; i < 10; ++i) grades[i] = 0;
        return grades;
    }
    // m_length must be at least 1, because entry 0 is written without a check. A length of 50
    // gives a 1 followed by 49 zeros.
    static std::vector<int> first_opened(int m_length) {
        std::vector<int> opened(m_length, 0);
        opened[0] = 1;
        return opened;
    }
};

}  // namespace chipstorm
