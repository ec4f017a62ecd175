/*
 * Spends a player record's resources between runs by a configurable policy. read_bot_spending
 * fills and checks the policy; spend_between_runs then goes through its buy order in rounds,
 * handing each name to a helper that makes at most one purchase and reports whether it did. The
 * helpers change the record in place, so each purchase affects what the next one can afford.
 */
#include "lobby/bot_spending.hpp"

#include <algorithm>

#include "lobby/chipset_rules.hpp"
#include "lobby/stat_rules.hpp"

namespace chipstorm {

namespace {

using chipset_rules::Refusal;

// Takes the lowest chipset id that passes the check, and needs gameInform to be present, which
// spend_between_runs ensures. It is given no reserve.
bool upgrade_one(DataManager& m_dm) {
    auto& record = m_dm.myPlayerData;
    for (int id = 0; id < static_cast<int>(record.chipset_grade.size()); ++id) {
        if (chipset_rules::check_upgrade(m_dm, id) != Refusal::none) continue;
        chipset_rules::apply_upgrade(record, *m_dm.gameInform, id);
        return true;
    }
    return false;
}

bool stat_one(DataManager& m_dm, int m_reserve, engine::Random& m_random) {
    namespace rules = stat_rules;
    auto& record = m_dm.myPlayerData;
    const int price = rules::price(m_dm);
    // The reserve must survive the payment: with a price of 30 and a reserve of 100, at least 130
    // datachips are needed.
    if (rules::total(m_dm) >= rules::allowance(m_dm) || record.datachip - price < m_reserve) return false;
    const int stat = rules::get_m_t_r_num(record.stat_level, rules::max_level(m_dm), m_random);
    // An index outside the levels means no stat was drawn; leaving before the payment keeps the
    // datachips.
    if (stat < 0 || stat >= static_cast<int>(record.stat_level.size())) return false;
    record.datachip -= price;
    record.stat_level[static_cast<std::size_t>(stat)] += 1;
    return true;
}

// The placed chipset with the lowest enforce level that the datachips reach.
bool enforce_one(DataManager& m_dm, int m_reserve) {
    auto& record = m_dm.myPlayerData;
    const auto& loadout =
        record.placed_chipsets[static_cast<std::size_t>(chipset_rules::shown_loadout(record))];
    int best = -1;
    int best_price = 0;
    for (int id : loadout.chipsets) {
        // Negative ids are skipped first, as they would turn into huge indices after the cast.
        if (id < 0 || chipset_rules::check_enforce(m_dm, id) != Refusal::none) continue;
        const auto price =
            chipset_rules::enforce_price(*m_dm.gameInform, record.chipset_plus[static_cast<std::size_t>(id)]);
        if (!price || record.datachip - *price < m_reserve) continue;
        // Strictly lower, so on a tie the chipset placed earlier wins: levels 2, 1, 1 pick the
        // second.
        if (best < 0 || record.chipset_plus[static_cast<std::size_t>(id)] <
                            record.chipset_plus[static_cast<std::size_t>(best)]) {
            best = id;
            best_price = *price;
        }
    }
    if (best < 0) return false;
    record.datachip -= best_price;
    chipset_rules::apply_enforce(record, best);
    return true;
}

}  // namespace

bool read_bot_spending(const engine::Json& m_json, BotSpending& m_out, std::string& m_error) {
    if (!m_json.is_object()) {
        m_error = "not a JSON object";
        return false;
    }
    try {
        // A missing key keeps the value already in m_out, while a wrong type throws. Fields are
        // written as they are read, so after a failure m_out may be partly changed.
        m_out.attempts_per_chapter = m_json.value("attempts_per_chapter", m_out.attempts_per_chapter);
        m_out.reserve_datachips = m_json.value("reserve_datachips", m_out.reserve_datachips);
        m_out.buy_order = m_json.value("buy_order", m_out.buy_order);
        m_out.profiles_after = m_json.value("profiles_after", m_out.profiles_after);
        m_out.seed = m_json.value("seed", m_out.seed);
    } catch (const engine::Json::exception& e) {
        m_error = e.what();
        return false;
    }
    for (const auto& item : m_out.buy_order) {
        if (item != "chipset_upgrade" && item != "stat_roulette" && item != "chipset_enforce") {
            m_error = "unknown purchase in buy_order: " + item;
            return false;
        }
    }
    return true;
}

std::vector<std::string> spend_between_runs(DataManager& m_dm, const BotSpending& m_policy,
                                            engine::Random& m_random) {
    std::vector<std::string> bought;
    if (!m_dm.gameInform) return bought;
    // Repeats until a whole round buys nothing. If round one buys a stat and an enforce and round
    // two nothing, the result holds two names.
    for (bool any = true; any;) {
        any = false;
        for (const auto& item : m_policy.buy_order) {
            const bool done = item == "chipset_upgrade" ? upgrade_one(m_dm)
                              : item == "stat_roulette" ? stat_one(m_dm, m_policy.reserve_datachips, m_random)
                              : item == "chipset_enforce" ? enforce_one(m_dm, m_policy.reserve_datachips)
                                                          : false;
            if (done) bought.push_back(item);
            // The purchase has already run by now, so the short circuit cannot skip one.
            any = any || done;
        }
    }
    return bought;
}

}  // namespace chipstorm
