#pragma once
// How the bot spends between runs, read from resources/balance/spending_policy.json:
// what it buys first, what it keeps, how often it retries a chapter. The
// progression profiles of the balance sweep are the records this grows.

#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "platform/base/json.hpp"
#include "platform/base/random.hpp"

namespace chipstorm {

struct BotSpending {
    int attempts_per_chapter = 10;  // runs of a chapter before the loop gives up on it
    int reserve_datachips = 0;      // never spent
    // "chipset_upgrade", "stat_roulette", "chipset_enforce": one of each in this order, round after round.
    std::vector<std::string> buy_order = {"chipset_upgrade", "stat_roulette", "chipset_enforce"};
    std::vector<int> profiles_after = {0, 4, 9};  // chapters after whose first clear a profile is kept
    std::uint64_t seed = 1;
};

// Missing fields keep their defaults; an unknown purchase is an error.
bool read_bot_spending(const engine::Json& m_json, BotSpending& m_out, std::string& m_error);

// Spends the record's datachips by the policy; returns what was bought, one name per purchase.
std::vector<std::string> spend_between_runs(DataManager& m_dm, const BotSpending& m_policy,
                                            engine::Random& m_random);

}  // namespace chipstorm
