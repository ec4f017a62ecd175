// The bot's spending between runs on the shipped tables: what it buys in which
// order, what it keeps, and a policy file that names something unknown.

#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "lobby/bot_spending.hpp"
#include "lobby/stat_rules.hpp"

namespace chipstorm {
namespace {

// Checks what the bot buys between runs, using the shipped tables and a new player record, and how
// its policy is read from JSON. Each spending case sets datachips, copies and a policy, calls
// spend_between_runs once, then matches the returned purchase names against the changes in the
// record. The tables are returned by value, so one case's purchases never reach the next.
DataManager fresh_tables() {
    DataManager d(engine::Resources(engine::Resources::default_root()), nullptr);
    d.LoadStaticData();
    d.myPlayerData = PlayerData{};
    return d;
}

struct SpendCase {
    const char* name;
    std::vector<std::string> order;
    int datachips;
    int reserve;
    int copies_of_gun;  // duplicates of chipset 0
};

TEST(BotSpending, BuysInItsOrderWithinTheAllowanceAndKeepsTheReserve) {
    const SpendCase cases[] = {
        {"stats only, rich", {"stat_roulette"}, 100000, 0, 0},
        {"everything, rich", {"chipset_upgrade", "stat_roulette", "chipset_enforce"}, 100000, 0, 3},
        {"everything, a reserve kept", {"stat_roulette", "chipset_enforce"}, 2000, 1500, 0},
        {"enforce only, poor", {"chipset_enforce"}, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager dm = fresh_tables();
        dm.myPlayerData.datachip = c.datachips;
        dm.myPlayerData.chipset_cnt[0] = c.copies_of_gun;
        BotSpending policy;
        policy.buy_order = c.order;
        policy.reserve_datachips = c.reserve;
        // A fixed seed, made anew for each case, keeps the rolls repeatable and independent of
        // case order.
        engine::Random random(7);
        const auto bought = spend_between_runs(dm, policy, random);

        const auto count = [&](const char* m_item) {
            return std::count(bought.begin(), bought.end(), m_item);
        };
        // The order is also a filter: an item missing from it must not be bought, however rich the
        // record is.
        for (const auto& item : bought)
            EXPECT_NE(std::find(c.order.begin(), c.order.end(), item), c.order.end()) << item;
        // With 2000 datachips and a reserve of 1500, at most 500 may be spent.
        EXPECT_GE(dm.myPlayerData.datachip, c.reserve);
        // Each roulette purchase adds exactly one to the stat total, which started at zero.
        EXPECT_EQ(stat_rules::total(dm), count("stat_roulette"));
        EXPECT_LE(stat_rules::total(dm), stat_rules::allowance(dm));  // 3 on a new record
        // Several copies still lead to one grade at most here: the case with 3 copies ends at
        // grade 1, the others at 0.
        EXPECT_EQ(dm.myPlayerData.chipset_grade[0], count("chipset_upgrade") > 0 ? 1 : 0);
        // Enforcing may land on different chipsets, so the levels are summed over the whole list
        // before being compared with the purchases.
        int plus = 0;
        for (int p : dm.myPlayerData.chipset_plus) plus += p;
        EXPECT_EQ(plus, count("chipset_enforce"));
        if (c.datachips >= 100000) {
            // Nothing affordable is left undone: another round buys nothing.
            EXPECT_TRUE(spend_between_runs(dm, policy, random).empty());
            // With this much money the allowance is what stops the roulette, so the total must
            // reach it exactly.
            if (count("stat_roulette") > 0) {
                EXPECT_EQ(stat_rules::total(dm), stat_rules::allowance(dm));
            }
        }
    }
}

TEST(BotSpending, PolicyFileFieldsAndUnknownPurchases) {
    BotSpending policy;
    std::string error;
    ASSERT_TRUE(read_bot_spending(
        engine::Json::parse(R"({"attempts_per_chapter": 3, "profiles_after": [2]})"), policy, error))
        << error;
    EXPECT_EQ(policy.attempts_per_chapter, 3);
    EXPECT_EQ(policy.profiles_after, std::vector<int>{2});
    EXPECT_EQ(policy.buy_order.size(), 3u);  // the default order stays

    // An unknown purchase name makes the read fail, and the error repeats the name so the bad
    // entry can be found.
    EXPECT_FALSE(read_bot_spending(engine::Json::parse(R"({"buy_order": ["drone_box"]})"), policy, error));
    EXPECT_NE(error.find("drone_box"), std::string::npos);
    // A known field of the wrong type is refused, as is a document that is not an object.
    EXPECT_FALSE(read_bot_spending(engine::Json::parse(R"({"seed": "one"})"), policy, error));
    EXPECT_FALSE(read_bot_spending(engine::Json::parse("[1]"), policy, error));
}

}  // namespace
}  // namespace chipstorm
