// Small queries over the record that many screens share.

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"

namespace chipstorm {
namespace {

// The list must not be empty, as front() on an empty vector is undefined; both callers refill it
// first.
int take_first(std::vector<int>& m_numbers) {
    const int first = m_numbers.front();
    m_numbers.erase(m_numbers.begin());
    return first;
}

// A stored queue may have been edited or damaged: numbers outside 0-99 would
// break the odds, so they are dropped with one line for the lot.
void drop_bad_numbers(std::vector<int>& m_numbers, std::string_view m_name) {
    const auto bad = std::erase_if(m_numbers, [](int n) { return n < 0 || n > 99; });
    // Taken after the erase, so it tells whether the clean-up leaves a queue that the caller has
    // to refill.
    const std::string refill = m_numbers.empty() ? ", 300 new numbers follow" : "";
    if (bad > 0) {
        engine::log_error(std::string(m_name) + ": dropped " + std::to_string(bad) + " numbers outside 0-99" +
                          refill);
    } else if (m_numbers.empty()) {
        engine::log_message(std::string(m_name) + " is empty" + refill);
    }
}

void append_draw_numbers(std::vector<int>& m_numbers) {
    // The upper bound is exclusive, so the numbers stay within the 0-99 that drop_bad_numbers
    // keeps.
    for (int i = 0; i < 300; ++i) m_numbers.push_back(engine::random().range(0, 100));
}

// Searches from the end, so gaps do not matter: 20, 0, 8, 0 gives 2. A list with nothing opened
// gives 0, the same as one with only its first entry opened.
int latest_opened(const std::vector<int>& m_opened) {
    for (int i = static_cast<int>(m_opened.size()) - 1; i >= 0; --i) {
        if (m_opened[i] >= 1) return i;
    }
    return 0;
}

bool contains(const std::vector<int>& m_values, int m_target) {
    return std::find(m_values.begin(), m_values.end(), m_target) != m_values.end();
}

}  // namespace

// Bad numbers go first because dropping them may empty the queue; the refill then guarantees
// take_first an entry. The number is removed from the record in memory only, and saving is left to
// the caller.
int DataManager::get_gacha_num() {
    drop_bad_numbers(myPlayerData.gacha_numbers, "gacha_numbers");
    if (myPlayerData.gacha_numbers.empty()) create_gacha_num();
    return take_first(myPlayerData.gacha_numbers);
}

int DataManager::get_gacha_num2() {
    drop_bad_numbers(myPlayerData.gacha_numbers2, "gacha_numbers2");
    if (myPlayerData.gacha_numbers2.empty()) create_gacha_num2();
    return take_first(myPlayerData.gacha_numbers2);
}

void DataManager::create_gacha_num() {
    append_draw_numbers(myPlayerData.gacha_numbers);
}
void DataManager::create_gacha_num2() {
    append_draw_numbers(myPlayerData.gacha_numbers2);
}

int DataManager::get_my_score() const {
    int score = 0;
    for (int best_wave : myPlayerData.chapter_opened) {
        // The sum ends at the first chapter without a wave: 20, 15, 0, 8 scores 35, and the 8 is
        // not counted.
        if (best_wave <= 0) break;
        score += best_wave;
    }
    return score;
}

int DataManager::get_my_rank() {
    if (!rankingData) rankingData = RankingData::build();
    const int score = get_my_score();
    int rank = 0;
    // Keeps the last index whose score is below the player's; a tie does not count. With 10, 20,
    // 30 and a score of 25 the result is 1.
    for (std::size_t i = 0; i < rankingData->scores.size(); ++i) {
        if (rankingData->scores[i] < score) rank = static_cast<int>(i);
    }
    return rank;
}

float DataManager::win_others_per() {
    // Has to come first: get_my_rank builds rankingData, which the division reads.
    const int rank = get_my_rank();
    return static_cast<float>(rank) / static_cast<float>(rankingData->scores.size()) * 100.0f;
}

bool DataManager::add_fail_cnt() {
    auto& r = myPlayerData;
    // An unset clock counts as offline, and the order of the tests keeps an empty hook from being
    // called.
    const bool offline = !hooks.clock_offline || !hooks.clock_now || hooks.clock_offline();
    if (offline || get_latest_opened_chapter() < 5) return false;
    const DateTime now = hooks.clock_now();
    // While an earlier offer still runs, failures are not counted. A stored time that cannot be
    // read becomes the earliest time and so counts as expired.
    if (!r.expire_garilla_price_time.empty() &&
        now <= ConvertStrToDateTime(r.expire_garilla_price_time, now)) {
        return false;
    }
    // Three failures only raise the count; the fourth gets past and restarts it at 0, even when
    // too few candidates mean that no offer follows.
    if (++r.fail_cnt <= 3) return false;
    r.fail_cnt = 0;

    std::vector<int> candidates;
    if (r.current_placed_chipset >= 0 &&
        static_cast<std::size_t>(r.current_placed_chipset) < r.placed_chipsets.size()) {
        for (int id : r.placed_chipsets[r.current_placed_chipset].chipsets) {
            // An id outside the grade list is passed over before it can index it.
            if (id >= 0 && static_cast<std::size_t>(id) < r.chipset_grade.size() &&
                r.chipset_grade[id] <= 3) {
                candidates.push_back(id);
            }
        }
    }
    if (candidates.size() < 3) {
        r.expire_garilla_price_time = "";
        return false;
    }
    if (r.gp_chipsets.size() < 3) r.gp_chipsets.resize(3, 0);
    for (int i = 0; i < 3; ++i) {
        const int pick = engine::random().range(0, static_cast<int>(candidates.size()));
        r.gp_chipsets[i] = candidates[pick];
        // Removing the pick keeps the three draws apart; the size test above ensures that
        // candidates are left for each.
        candidates.erase(candidates.begin() + pick);
    }
    // Runs after the draw, so id 0 replaces whatever was picked for the first slot.
    if (r.bernard_version == 0) r.gp_chipsets[0] = 0;
    r.expire_garilla_price_time = format_date_time(now + std::chrono::hours{1});
    return true;
}

int DataManager::get_latest_opened_chapter() const {
    return latest_opened(myPlayerData.chapter_opened);
}
int DataManager::get_latest_opened_epic() const {
    return latest_opened(myPlayerData.epic_opened);
}

bool DataManager::is_chipset_placed(int m_placed_group_index, int m_target) const {
    const auto& loadouts = myPlayerData.placed_chipsets;
    if (m_placed_group_index < 0 || static_cast<std::size_t>(m_placed_group_index) >= loadouts.size())
        return false;
    return contains(loadouts[m_placed_group_index].chipsets, m_target);
}

bool DataManager::is_chipset_placed(int m_target) const {
    return is_chipset_placed(myPlayerData.current_placed_chipset, m_target);
}

bool DataManager::is_drone_placed(int m_target) const {
    const int stored = myPlayerData.current_placed_drone;
    // Values from 10 up hold the loadout plus 10, so 12 means loadout 2; values below 10 mean
    // loadout 0.
    const int loadout = stored < 10 ? 0 : stored - 10;
    const auto& loadouts = myPlayerData.placed_drones;
    if (static_cast<std::size_t>(loadout) >= loadouts.size()) return false;
    return contains(loadouts[loadout].drones, m_target);
}

// Gives the lowest id with a grade of 0 or more that the loadout lacks, or -1. An index outside
// the loadouts counts as holding nothing, so the grade alone decides.
int DataManager::get_ready_chipset(int m_placed_chipset_index) const {
    const auto& grades = myPlayerData.chipset_grade;
    for (int id = 0; id < static_cast<int>(grades.size()); ++id) {
        if (grades[id] >= 0 && !is_chipset_placed(m_placed_chipset_index, id)) return id;
    }
    return -1;
}

int DataManager::get_stat_up_cnt() const {
    return std::accumulate(myPlayerData.stat_level.begin(), myPlayerData.stat_level.end(), 0);
}

void DataManager::init_daily_shop() {
    const int offers = gameInform ? static_cast<int>(gameInform->daily_shop_data.size()) : 0;
    auto& r = myPlayerData;
    // Shorter lists are grown to three so that the loop can index them; longer ones keep their
    // extra entries.
    if (r.daily_shop_target.size() < 3) r.daily_shop_target.resize(3, -1);
    if (r.daily_shop_get_flag.size() < 3) r.daily_shop_get_flag.resize(3, false);
    for (int i = 0; i < 3; ++i) {
        r.daily_shop_target[i] = engine::random().range(2, offers);
        r.daily_shop_get_flag[i] = false;
    }
}

DateTime DataManager::ConvertStrToDateTime(std::string_view target_date_str, DateTime rtnDate) {
    // A caller that passes the current time sees an empty date as one day past.
    if (target_date_str.empty()) return rtnDate - date::days{1};
    if (auto exact = parse_exact_date_time(target_date_str)) return *exact;
    if (auto lenient = parse_lenient_date_time(target_date_str)) return *lenient;
    return earliest_date_time();
}

}  // namespace chipstorm
