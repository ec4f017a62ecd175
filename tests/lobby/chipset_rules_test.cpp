// The chipset tab's rules on their own: the ready list's orders, the option
// rows, the enforce limit and the displayed values of the detail.

#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_rules.hpp"
#include "lobby/chipset_values.hpp"

namespace chipstorm {
namespace {

// Checks the chipset tab's sorting, option texts, enforce limits and displayed values against the
// shipped tables. The tables load once, on first use, and the tests that need them share that one
// instance. It is mutable, so a test that changes the player record has to put it back before it
// ends.
DataManager& tables() {
    static DataManager dm = [] {
        DataManager d(engine::Resources(engine::Resources::default_root()), nullptr);
        d.LoadStaticData();
        return d;
    }();
    return dm;
}

std::vector<int> ids(const std::vector<SavedChipset>& m_list) {
    std::vector<int> out;
    for (const auto& c : m_list) out.push_back(c.chipset_id);
    return out;
}

struct SortCase {
    const char* name;
    int sort;
    std::vector<int> want;
};

TEST(ChipsetRules, ReadyListOrders) {
    // id: grade, count
    const std::vector<SavedChipset> rows = {{4, 1, 2, 0}, {5, 2, 0, 0}, {7, 1, 6, 0}, {8, 0, 9, 0}};
    // By grade, 5 leads with grade 2, then 7 beats 4 within grade 1 by 6 copies to 2, and 8 comes
    // last despite its 9 copies.
    const SortCase cases[] = {
        {"by grade, then the larger count first", 0, {5, 7, 4, 8}},
        {"by count alone", 1, {8, 7, 4, 5}},
        {"any other value keeps the ids", 2, {4, 5, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sorting works in place, so each case starts from a fresh copy of the rows.
        auto list = rows;
        chipset_rules::sort_ready_chipsets(list, c.sort);
        EXPECT_EQ(ids(list), c.want);
    }
}

struct OptionCase {
    int amount;
    bool locked;
    int grade;
    std::string want;
};

TEST(ChipsetRules, OptionRowsSignTheAmountAndNameTheGradeThatUnlocks) {
    const DataManager& dm = tables();
    const std::string& suffix3 = dm.uILanguageData.ui2_script[53];
    // An amount of zero leaves the placeholder as it is, a positive one gets a plus sign, and a
    // locked row has the suffix text of its grade appended.
    const OptionCase cases[] = {
        {10, false, 1, "Damage +10%"},
        {-10, false, 2, "Damage -10%"},
        {0, false, 1, "Damage {0}%"},
        {10, true, 3, "Damage +10%" + suffix3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(option_text(dm, "Damage {0}%", c.amount, c.locked, c.grade), c.want);
    }
}

TEST(ChipsetRules, EnforceIsAllowedUpToTheLimitAndPricedByItsLevel) {
    const GameInform& gi = *tables().gameInform;
    const int limit = gi.chipset_upgrade_limit[0];
    // The limit is inclusive: a chipset already at plus level limit may be enforced once more, and
    // only limit + 1 is refused.
    for (int p = 0; p <= limit; ++p) EXPECT_TRUE(chipset_rules::enforce_left(gi, 0, p)) << p;
    EXPECT_FALSE(chipset_rules::enforce_left(gi, 0, limit + 1));
    EXPECT_EQ(chipset_rules::enforce_price(gi, 3), gi.chipset_plus_prices[3]);
    // A level past the end of the price table gives no price instead of reading beyond it.
    EXPECT_FALSE(chipset_rules::enforce_price(gi, static_cast<int>(gi.chipset_plus_prices.size())));
    EXPECT_EQ(chipset_rules::upgrade_need(gi, static_cast<int>(gi.chipset_upgrade_cnt.size())),
              chipset_rules::max_grade_need);
}

TEST(ChipsetRules, DisplayedValuesTakeGradeBonusAndPlusLevels) {
    DataManager& dm = tables();
    auto& r = dm.myPlayerData;
    r.chipset_grade[0] = 1;  // the gun's grade 1: damage +10
    r.chipset_plus[0] = 2;
    // A = 25 + 20 x 0.1 x 2 = 29, then x 1.1
    EXPECT_FLOAT_EQ(get_dmg_with_option_plus(dm, 0, 2), 31.9f);
    EXPECT_FLOAT_EQ(get_grade_amount(dm, 0, ITEM_OPTION_ID::ATK), 10.0f);
    r.chipset_grade[0] = 0;
    EXPECT_FLOAT_EQ(get_grade_amount(dm, 0, ITEM_OPTION_ID::ATK), 0.0f);
    // Without the grade bonus only the plus levels remain: 25 + 4 = 29, where grade 1 gave 29 x
    // 1.1 = 31.9.
    EXPECT_FLOAT_EQ(get_dmg_with_option_plus(dm, 0, 2), 29.0f);
    // A passive reads its value plainly: 14.75 + 8 x 0.1 x 2 with no grade bonus.
    r.chipset_plus[3] = 2;
    // 14.75 + 1.6 = 16.35 goes into the text from the language table, and the passed "unchanged"
    // is not what comes back.
    EXPECT_EQ(type_text(dm, 3, 2, "unchanged"), format_text(dm.uILanguageData.ui_script[24], {16.35f}));
    // Clears the grades and plus levels from the shared record, so that later users of tables()
    // start clean. A failed EXPECT does not stop the test, so this line is still reached.
    r = PlayerData{};
}

}  // namespace
}  // namespace chipstorm
