// The drone tab's rules on their own: which slots take a drone, the upgrade's
// and the enforcement's steps and refusals, the stat lines of the detail, and
// the record entries the tab leaves out.

#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "lobby/drone_tab_rules.hpp"
#include "lobby/drone_values.hpp"

namespace chipstorm {
namespace {

namespace R = drone_tab_rules;
using chipset_rules::Refusal;

// Runs the rules on a DataManager without a lobby or a store, so the tests change the record in
// memory and call the rules directly. Each test gets a new fixture and with it a new record.
class DroneRules : public ::testing::Test {
protected:
    // The static tables have to be loaded before a test runs, since the rules and several expected
    // values read them through gameInform.
    DroneRules() : dm(engine::Resources(engine::Resources::default_root()), nullptr) { dm.LoadStaticData(); }
    PlayerData& record() { return dm.myPlayerData; }
    // Sort 2 is the default because it lists by id, which keeps expected lists easy to read.
    std::vector<int> ready(int m_loadout, int m_sort = 2) {
        std::vector<int> out;
        for (const auto& d : R::ready_drones(dm, m_loadout, m_sort)) out.push_back(d.drone_id);
        return out;
    }
    DataManager dm;
};

TEST_F(DroneRules, ANewRecordHasNoDronesAndTwoOpenSlots) {
    EXPECT_TRUE(ready(0).empty());
    for (int l = 0; l < R::loadout_count; ++l) {
        EXPECT_EQ(R::slot_drone(dm, l, 0), R::empty_slot);
        EXPECT_EQ(R::slot_drone(dm, l, 1), R::empty_slot);
        // The third slot starts locked, which is a different answer from empty: an empty slot
        // takes a drone and a locked one does not.
        EXPECT_EQ(R::slot_drone(dm, l, 2), R::locked_slot);
    }
}

struct PlaceCase {
    const char* name;
    // Here -1 is an open, empty slot and -2 a locked one.
    std::vector<int> slots;  // loadout 1
    int slot;
    int drone;
    bool want;
};

TEST_F(DroneRules, OpenSlotsTakeAnOwnedDroneNotYetInTheLoadout) {
    // Grade 0 already counts as owned. Drone 4 is left as the new record has it and so serves as
    // the one not owned.
    record().drone_grade[0] = 0;
    record().drone_grade[3] = 2;
    const PlaceCase cases[] = {
        {"an empty slot", {-1, -1, -2}, 0, 3, true},
        {"an occupied slot is swapped", {0, -1, -2}, 0, 3, true},
        {"the locked third slot", {-1, -1, -2}, 2, 3, false},
        {"the third slot once opened", {0, -1, -1}, 2, 3, true},
        {"the drone is already placed", {3, -1, -2}, 1, 3, false},
        {"a drone not owned", {-1, -1, -2}, 0, 4, false},
        {"an id beyond the table", {-1, -1, -2}, 0, 40, false},
        {"a slot the loadout does not have", {-1, -1, -2}, 3, 3, false},
        {"an unknown entry reads as empty and takes the drone", {40, -1, -2}, 0, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().placed_drones[1].drones = c.slots;
        EXPECT_EQ(R::can_place(dm, 1, c.slot, c.drone), c.want);
        // Loadout 0 stays as it was, so drone 3 must fit there even in the rows where loadout 1
        // already holds it.
        EXPECT_TRUE(R::can_place(dm, 0, 0, 3)) << "other loadouts are not affected";
    }
}

TEST_F(DroneRules, TheReadyListLeavesOutTheShownLoadoutAndSortsLikeChipsets) {
    // id: grade, count
    const int owned[][3] = {{0, 1, 2}, {2, 2, 0}, {5, 1, 6}, {7, 0, 9}};
    for (const auto& o : owned) {
        record().drone_grade[static_cast<std::size_t>(o[0])] = o[1];
        record().drone_cnt[static_cast<std::size_t>(o[0])] = o[2];
    }
    record().placed_drones[1].drones = {2, -1, -2};
    // Highest grade first, and more copies first within a grade: 5 and 0 are both grade 1, and 5
    // leads with 6 copies against 2. Drone 2 is listed although loadout 1 holds it, because this
    // is the list for loadout 0.
    EXPECT_EQ(ready(0, 0), (std::vector<int>{2, 5, 0, 7}));
    // Sorted by copies: 9, 6, 2 and 0.
    EXPECT_EQ(ready(0, 1), (std::vector<int>{7, 5, 0, 2}));
    // Sorted by id, and without drone 2, which is placed in this loadout.
    EXPECT_EQ(ready(1, 2), (std::vector<int>{0, 5, 7}));
    // The record stores the selection as 10 plus the loadout, so 12 means loadout 2. Values
    // outside 10 to 12, such as 1 or 15, fall back to loadout 0.
    const struct {
        int stored;
        int shown;
    } selections[] = {{10, 0}, {11, 1}, {12, 2}, {1, 0}, {15, 0}};
    for (const auto& s : selections) {
        record().current_placed_drone = s.stored;
        EXPECT_EQ(R::shown_loadout(record()), s.shown) << s.stored;
    }
}

struct UpgradeCase {
    const char* name;
    int grade, copies, germanium;
    Refusal want;
    int want_grade, want_copies, want_germanium;
};

TEST_F(DroneRules, UpgradeSpendsTheDuplicatesOfItsGradeAndGermaniumFromGrade3) {
    const auto& need = dm.gameInform->drone_upgrade_cnt;
    // The copies are built from the table, so the rows stay right if its numbers change: need[0] +
    // 2 must leave 2 at any price. In the fourth row the copies suffice with 5 to spare, so the
    // missing germanium alone causes the refusal. Grade 4 is refused however much is owned.
    const UpgradeCase cases[] = {
        {"the surplus stays", 0, need[0] + 2, 0, Refusal::none, 1, 2, 0},
        {"one copy short", 1, need[1] - 1, 20, Refusal::copies, 1, need[1] - 1, 20},
        {"grade 3 with exactly ten germanium", 3, need[3], 10, Refusal::none, 4, 0, 0},
        {"grade 3 one germanium short", 3, need[3] + 5, 9, Refusal::copies_or_germanium, 3, need[3] + 5, 9},
        {"the highest grade", 4, 50, 50, Refusal::copies, 4, 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().drone_grade[6] = c.grade;
        record().drone_cnt[6] = c.copies;
        record().germanium = c.germanium;
        record().achieve_current_cnt[ACHIEVE_ID::DRONE_UPGRADE_CNT] = 0;
        const Refusal got = R::check_upgrade(dm, 6);
        EXPECT_EQ(got, c.want);
        // The check decides and the apply step changes the record, so it must follow a check that
        // gave none. In refused rows the lines below show that checking alone changes nothing.
        if (got == Refusal::none) R::apply_upgrade(record(), *dm.gameInform, 6);
        EXPECT_EQ(record().drone_grade[6], c.want_grade);
        EXPECT_EQ(record().drone_cnt[6], c.want_copies);
        EXPECT_EQ(record().germanium, c.want_germanium);
        EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::DRONE_UPGRADE_CNT], got == Refusal::none ? 1 : 0);
    }
}

struct EnforceCase {
    const char* name;
    int grade, plus;
    long datachips;
    Refusal want;
};

TEST_F(DroneRules, EnforceFollowsTheChipsetLimitsAndTheDronePrices) {
    const auto& gi = *dm.gameInform;
    // The limit is the highest plus level from which one more step is allowed, so enforcing at
    // limit0 still works and at limit0 + 1 is refused. It comes from the chipsets' table, while
    // the price comes from the drones' own.
    const int limit0 = gi.chipset_upgrade_limit[0];
    const int price0 = gi.drone_plus_prices[static_cast<std::size_t>(limit0)];
    const EnforceCase cases[] = {
        {"exactly the price", 0, 0, gi.drone_plus_prices[0], Refusal::none},
        {"one datachip short", 0, 0, gi.drone_plus_prices[0] - 1, Refusal::datachips},
        {"the last step at grade 0", 0, limit0, price0, Refusal::none},
        {"past the grade's limit", 0, limit0 + 1, 1000000, Refusal::enforce_limit},
        {"23 is the highest level, whatever the table allows", 4, 23, 1000000, Refusal::enforce_limit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().drone_grade[2] = c.grade;
        record().drone_plus[2] = c.plus;
        record().datachip = c.datachips;
        EXPECT_EQ(R::check_enforce(dm, 2), c.want);
        // Checked in the refused rows as well, so the price table must reach up to level 23.
        EXPECT_EQ(R::enforce_price(gi, c.plus), gi.drone_plus_prices[static_cast<std::size_t>(c.plus)]);
    }
    // Applied on its own here: one call raises the level from 3 to 4 and the achievement count by
    // one.
    record().drone_plus[2] = 3;
    record().achieve_current_cnt[ACHIEVE_ID::DRONE_ENFORCE_CNT] = 0;
    R::apply_enforce(record(), 2);
    EXPECT_EQ(record().drone_plus[2], 4);
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::DRONE_ENFORCE_CNT], 1);
}

struct LineCase {
    int drone, grade, plus;
    std::string want;
};

TEST_F(DroneRules, StatLinesByDrone) {
    // The fourth row adds three levels of 1 to 13.75, which gives 16.75. In the rows for drone 1
    // the grade changes the item dropped as well as the interval.
    const LineCase cases[] = {
        // 18 at grade 2 with grade 1's +10% damage; 0.7 s less grade 2's 10% (0.63 s) reads "Normal".
        {0, 2, 0, "Damage: 19.8\nAttack speed: Normal"},
        {1, 3, 2, "Drops: Medikit\nEvery 8.8s"},
        {1, 4, 0, "Drops: Double medikit\nEvery 8s"},
        // 13.75 plus a tenth of grade 0's 10 per level.
        {3, 1, 3, "Target defense -16.75%"},
        {6, 0, 1, "Turret lifetime +11%"},
        // value1 of grade 0 is 10: three levels add 3.
        {10, 0, 3, "Ailment resist +13%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        record().drone_grade[static_cast<std::size_t>(c.drone)] = c.grade;
        record().drone_plus[static_cast<std::size_t>(c.drone)] = c.plus;
        EXPECT_EQ(drone_stat_text(dm, c.drone, "before"), c.want);
    }
    // Drone 4 is not given a grade in the rows above, so it is still not owned.
    EXPECT_EQ(drone_stat_text(dm, 4, "before"), "before") << "a drone not owned keeps the text";
}

TEST_F(DroneRules, EntriesTheTablesCannotServeAreNamedAndLeftOut) {
    record().drone_grade[40] = 2;  // the table has 11 drones
    // Grades end at 4 and plus levels at 23, so the 9 here and the 30 below are both out of range.
    record().drone_grade[3] = 9;
    record().drone_grade[5] = 0;
    record().drone_plus[5] = 30;
    record().drone_grade[7] = 1;
    record().drone_cnt[7] = -4;
    // An unknown id, a good entry and a repeat of that entry. The first place of drone 7 counts
    // and the second reads as empty.
    record().placed_drones[0].drones = {40, 7, 7};
    record().current_placed_drone = 15;
    // Drones 3, 5 and 40 are left out for their bad values, and drone 7 already sits in loadout 0.
    // In loadout 2 it is free, and its negative count does not keep it off the list.
    EXPECT_EQ(ready(0), std::vector<int>{});
    EXPECT_EQ(ready(2), std::vector<int>{7});
    // The negative count is read as 0.
    EXPECT_EQ(R::get_saved_drone(dm, 7)->drone_cnt, 0);
    EXPECT_EQ(R::slot_drone(dm, 0, 0), R::empty_slot);
    EXPECT_EQ(R::slot_drone(dm, 0, 1), 7);
    EXPECT_EQ(R::slot_drone(dm, 0, 2), R::empty_slot) << "a second place of one drone";
    const auto problems = R::record_problems(dm);
    EXPECT_EQ(problems.size(), 7u);  // ids 3, 5, 40; count 7; slots 0 and 2; the selection
    for (const char* named :
         {"drone 40", "drone 3 grade 9", "drone 5 plus level 30", "drone_cnt[7]", "placed_drones[0] slot 0",
          "placed_drones[0] slot 2", "current_placed_drone = 15"}) {
        bool found = false;
        // Looks for a part of each message, so the wording around it may change. Together with the
        // exact count above, this also catches a report about a good entry.
        for (const auto& p : problems) found |= p.find(named) != std::string::npos;
        EXPECT_TRUE(found) << named;
    }
}

}  // namespace
}  // namespace chipstorm
