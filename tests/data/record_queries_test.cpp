// Queries over the record: score and rank, draw queues, the repeated-failure
// offer, placement, daily shop, attack-speed wording and time strings.

#include <gtest/gtest.h>

#include "data_test_util.hpp"
#include "platform/base/random.hpp"

namespace chipstorm {
namespace {

// Sets fields of the player record directly and checks what the manager's queries answer or
// change. Each test gets its own manager on an in-memory store and a freshly seeded random source,
// so drawn numbers repeat from run to run. Queries that depend on the static tables call
// LoadStaticData first. The repeated-failure tests add a controllable clock through hooks, and the
// time string test passes its own current time to a static conversion.
class RecordQueriesTest : public ::testing::Test {
protected:
    // Reseeding before every test keeps the draws independent of which tests ran earlier.
    void SetUp() override { engine::random().seed(7); }
    DataManager dm = test::make_manager();
};

TEST_F(RecordQueriesTest, ScoreSumsTheUnbrokenRunOfOpenedChapters) {
    struct Case {
        std::vector<int> opened;
        int score;
    };
    // The sum stops at the first entry that is not positive: 10 + 7 = 17, and the 5 behind the 0
    // is not counted. A -1 ends the run like a 0, and an empty list scores 0.
    const Case cases[] = {{{10, 7, 0, 5}, 17}, {{0, 4}, 0}, {{3, -1, 2}, 3}, {{2, 2, 2}, 6}, {{}, 0}};
    for (const auto& c : cases) {
        dm.myPlayerData.chapter_opened = c.opened;
        EXPECT_EQ(dm.get_my_score(), c.score);
    }
}

TEST_F(RecordQueriesTest, RankIsTheLastPopulationEntryBelowTheScore) {
    struct Case {
        int first_chapter_wave, rank;
    };
    // The rank is the index of the last population score below the player's own. Score 1 gives 42,
    // the last index holding 0. Score 0 has nothing below it and gives 0, and any score above the
    // highest entry, 426, stays at the last index, 9330.
    const Case cases[] = {{0, 0}, {1, 42}, {2, 85}, {427, 9330}, {5000, 9330}};
    for (const auto& c : cases) {
        dm.myPlayerData.chapter_opened = {c.first_chapter_wave};
        EXPECT_EQ(dm.get_my_rank(), c.rank) << c.first_chapter_wave;
        EXPECT_FLOAT_EQ(dm.win_others_per(), c.rank / 9331.0f * 100.0f);
    }
}

TEST_F(RecordQueriesTest, DrawQueuesUseSavedNumbersFirstThenANewBatch) {
    struct Queue {
        std::vector<int> PlayerData::*numbers;
        int (DataManager::*take)();
    };
    // Pointers to members let the same checks run on both queues, each paired with the method that
    // takes from it.
    for (const Queue q : {Queue{&PlayerData::gacha_numbers, &DataManager::get_gacha_num},
                          Queue{&PlayerData::gacha_numbers2, &DataManager::get_gacha_num2}}) {
        auto& numbers = dm.myPlayerData.*(q.numbers);
        numbers = {17, 99};
        EXPECT_EQ((dm.*q.take)(), 17);
        EXPECT_EQ((dm.*q.take)(), 99);
        EXPECT_TRUE(numbers.empty());
        const int next = (dm.*q.take)();
        // An empty queue is refilled with 300 numbers and the first is taken at once, which leaves
        // 299.
        ASSERT_EQ(numbers.size(), 299u);
        EXPECT_TRUE(next >= 0 && next < 100);
        for (int n : numbers) ASSERT_TRUE(n >= 0 && n < 100) << n;
    }
    EXPECT_EQ(dm.myPlayerData.gacha_numbers.size(), 299u);  // queues do not share numbers
}

TEST_F(RecordQueriesTest, DrawNumbersCoverTheWholeRange) {
    dm.create_gacha_num();
    const auto& numbers = dm.myPlayerData.gacha_numbers;
    ASSERT_EQ(numbers.size(), 300u);
    // Both ends must turn up among the 300 numbers, which rules out a range that is one short,
    // such as 1 to 99 or 0 to 98.
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 0);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 99);
}

class FailCountTest : public RecordQueriesTest {
protected:
    void SetUp() override {
        RecordQueriesTest::SetUp();
        // The hooks capture this and read the members when called, so a test can go offline or
        // move the clock after set-up.
        dm.hooks.clock_offline = [this] { return offline; };
        dm.hooks.clock_now = [this] { return now; };
        // Losses count only once chapter 5 is opened, so without this entry no test here could
        // reach an offer.
        dm.myPlayerData.chapter_opened[5] = 1;
    }
    // Lost runs in a row; true for each that created an offer.
    std::vector<bool> lose(int m_runs) {
        std::vector<bool> offers;
        for (int i = 0; i < m_runs; ++i) offers.push_back(dm.add_fail_cnt());
        return offers;
    }
    bool offline = false;
    DateTime now = make_date_time(2024, 3, 1, 10, 0, 0);
};

TEST_F(FailCountTest, FourthLossInARowCreatesAnOfferOfThreePlacedChipsets) {
    EXPECT_EQ(lose(4), (std::vector<bool>{false, false, false, true}));
    const auto& r = dm.myPlayerData;
    EXPECT_EQ(r.fail_cnt, 0);
    // The offer runs for one hour from the hooked clock, 10:00 to 11:00.
    EXPECT_EQ(r.expire_garilla_price_time, "2024/03/01 11:00:00");
    EXPECT_EQ(r.gp_chipsets[0], 0);  // bernard_version 0 always offers the default gun first
    EXPECT_NE(r.gp_chipsets[1], r.gp_chipsets[2]);
    for (int id : r.gp_chipsets) EXPECT_TRUE(dm.is_chipset_placed(id)) << id;

    EXPECT_FALSE(dm.add_fail_cnt());  // the running offer stops the count
    EXPECT_EQ(r.fail_cnt, 0);
}

TEST_F(FailCountTest, PicksDistinctChipsetsWhenTheRobotIsUpgraded) {
    dm.myPlayerData.bernard_version = 1;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::random().seed(seed);
        // An offer that is still running blocks the count, so it is cleared before each seed. The
        // count itself is back at 0 after the fourth loss.
        dm.myPlayerData.expire_garilla_price_time = "";
        ASSERT_EQ(lose(4).back(), true);
        // This is a copy, so sorting it leaves the record's own order alone. After sorting, equal
        // ids would be neighbours, and adjacent_find returning the end means all are distinct.
        auto ids = dm.myPlayerData.gp_chipsets;
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << seed;
        for (int id : ids) EXPECT_TRUE(dm.is_chipset_placed(id));
    }
}

TEST_F(FailCountTest, NeverCountsBelowChapterFiveOrOffline) {
    dm.myPlayerData.chapter_opened[5] = 0;
    // Progress in chapter 4 does not make up for an unopened chapter 5. Six losses are more than
    // the four an offer needs, so a wrongly counted one would show.
    dm.myPlayerData.chapter_opened[4] = 3;
    EXPECT_EQ(lose(6), std::vector<bool>(6, false));
    EXPECT_EQ(dm.myPlayerData.fail_cnt, 0);

    // With chapter 5 opened again, being offline is the only thing left that stops the count.
    dm.myPlayerData.chapter_opened[5] = 1;
    offline = true;
    EXPECT_EQ(lose(6), std::vector<bool>(6, false));
    EXPECT_EQ(dm.myPlayerData.fail_cnt, 0);
}

TEST_F(FailCountTest, TooFewLowGradeChipsetsClearsTheOfferAndCountsAgain) {
    auto& r = dm.myPlayerData;
    r.expire_garilla_price_time = "2024/03/01 09:59:59";  // expired
    for (int id : {0, 1, 2}) r.chipset_grade[id] = 4;     // loadout 0, 1, 2, 3, 6: only 3 and 6 qualify
    // An offer needs three chipsets and only two qualify, so the fourth loss creates none. It
    // still resets the count and clears the expired time, and the next three losses count from 0
    // to 3.
    EXPECT_EQ(lose(4), std::vector<bool>(4, false));
    EXPECT_EQ(r.expire_garilla_price_time, "");
    EXPECT_EQ(r.fail_cnt, 0);
    EXPECT_EQ(lose(3), std::vector<bool>(3, false));
    EXPECT_EQ(r.fail_cnt, 3);
}

TEST_F(RecordQueriesTest, LatestOpenedIsTheHighestOpenedIndex) {
    dm.myPlayerData.chapter_opened = {3, 0, 2, 0};
    dm.myPlayerData.epic_opened = {0, 0};
    // Index 2 is the answer although index 1 is closed, unlike the score, which stops at such a
    // gap. With nothing opened the result is 0.
    EXPECT_EQ(dm.get_latest_opened_chapter(), 2);
    EXPECT_EQ(dm.get_latest_opened_epic(), 0);
}

TEST_F(RecordQueriesTest, DronePlacementSearchesTheSelectedLoadout) {
    struct Case {
        int current_placed_drone, placed_in_loadout;
        bool placed;
    };
    // The selection is stored as 10 plus the loadout index, so 12 searches loadout 2 and 11
    // searches loadout 1. Values below 10 are not read as an index: 1 finds the drone in loadout
    // 0, and 2 misses it in loadout 2.
    const Case cases[] = {{12, 2, true},  {12, 0, false}, {10, 0, true},
                          {11, 2, false}, {1, 0, true},   {2, 2, false}};
    for (const auto& c : cases) {
        dm.myPlayerData.placed_drones = std::vector<PlacedDrones>(3);
        dm.myPlayerData.placed_drones[c.placed_in_loadout].drones[0] = 5;
        dm.myPlayerData.current_placed_drone = c.current_placed_drone;
        EXPECT_EQ(dm.is_drone_placed(5), c.placed) << c.current_placed_drone << " in " << c.placed_in_loadout;
    }
    // 15 would mean loadout 5, but there are only three, so the answer must be false without
    // reading past the list.
    dm.myPlayerData.current_placed_drone = 15;
    EXPECT_FALSE(dm.is_drone_placed(5));
}

TEST_F(RecordQueriesTest, ReadyChipsetIsTheLowestOwnedOneNotInTheLoadout) {
    auto& r = dm.myPlayerData;
    EXPECT_EQ(dm.get_ready_chipset(0), 4);  // loadout 0, 1, 2, 3, 6
    // This loadout holds 0 to 5, so 6 is the lowest one left. get_ready_chipset takes the loadout
    // as its argument, while is_chipset_placed follows current_placed_chipset and therefore needs
    // the next line.
    r.placed_chipsets[1].chipsets = {4, 5, 0, 1, 2, 3, -1, -1, -1, -1};
    r.current_placed_chipset = 1;
    EXPECT_EQ(dm.get_ready_chipset(1), 6);
    EXPECT_TRUE(dm.is_chipset_placed(5));
    EXPECT_FALSE(dm.is_chipset_placed(6));
    // Grade -1 means not owned. Only chipset 3 is left, and loadout 1 already holds it, hence -1;
    // the emptied loadout 2 can still take it.
    r.chipset_grade.assign(100, -1);
    r.chipset_grade[3] = 2;
    EXPECT_EQ(dm.get_ready_chipset(1), -1);
    r.placed_chipsets[2].chipsets.assign(10, -1);
    EXPECT_EQ(dm.get_ready_chipset(2), 3);
}

TEST_F(RecordQueriesTest, DailyShopRollsEverySlotFromTheThirdOfferOn) {
    dm.LoadStaticData();  // five offers in the fixture
    auto& r = dm.myPlayerData;
    for (int round = 0; round < 30; ++round) {
        // All flags start as taken, so each round proves that the roll clears them.
        r.daily_shop_get_flag = {true, true, true};
        dm.init_daily_shop();
        for (int i = 0; i < 3; ++i) {
            // The first two offers are never rolled, so with five offers the valid indexes are 2
            // to 4.
            EXPECT_TRUE(r.daily_shop_target[i] >= 2 && r.daily_shop_target[i] < 5) << r.daily_shop_target[i];
            EXPECT_FALSE(r.daily_shop_get_flag[i]);
        }
    }
}

TEST_F(RecordQueriesTest, AttackSpeedWordingFollowsTheFourRanges) {
    dm.LoadStaticData();  // ranges 0.3, 0.6, 1.0, 1.5
    // This comes after loading, which fills the same texts. Size 22 makes index 21 valid.
    dm.uILanguageData.ui_script.resize(22);
    for (int i = 17; i <= 21; ++i) dm.uILanguageData.ui_script[i] = "w" + std::to_string(i);
    // Four bounds split the intervals into five wordings, entries 17 to 21. A bound belongs to the
    // range above it: 0.59 gives w18 and 0.6 gives w19.
    const std::pair<float, const char*> cases[] = {{0.1f, "w17"}, {0.3f, "w18"},  {0.59f, "w18"},
                                                   {0.6f, "w19"}, {1.49f, "w20"}, {1.5f, "w21"},
                                                   {9.0f, "w21"}};
    for (const auto& [interval, wording] : cases)
        EXPECT_EQ(dm.m_atk_speed_str(interval), wording) << interval;
}

TEST(TimeStrings, ConvertStrToDateTimeReadsStoredAndCommonTexts) {
    const DateTime now = make_date_time(2024, 3, 1, 10, 0, 0);
    // Empty text means one day before now. A zone offset and fractions of a second are dropped
    // without shifting the time, so 08:09:10 with +09:00 stays 08:09:10. Slashed dates that end in
    // the year are read month first. Impossible dates, hour 24, trailing words and malformed
    // offsets all give the earliest date, 0001/01/01.
    const std::pair<const char*, const char*> cases[] = {
        {"", "2024/02/29 10:00:00"},
        {"2024/12/31 23:59:59", "2024/12/31 23:59:59"},
        {"2024-03-05T08:09:10Z", "2024/03/05 08:09:10"},
        {"2024-03-05T08:09:10.250+09:00", "2024/03/05 08:09:10"},
        {"2024-03-05 08:09", "2024/03/05 08:09:00"},
        {"03/05/2024 08:09:10 PM", "2024/03/05 20:09:10"},
        {"2024/3/5 8:09:10", "2024/03/05 08:09:10"},
        {" 2024-03-05 ", "2024/03/05 00:00:00"},
        {"2023/02/29 10:00:00", "0001/01/01 00:00:00"},
        {"2024/03/01 24:00:00", "0001/01/01 00:00:00"},
        {"yesterday", "0001/01/01 00:00:00"},
        {"2024-03-05 08:09 tomorrow", "0001/01/01 00:00:00"},
        // Texts the date parser itself mishandles.
        {"5/5/2024 3:5:", "0001/01/01 00:00:00"},
        {"2024-05-01T12:00:00-?3:00", "0001/01/01 00:00:00"},
        {"2024-05-01T12:00:00+99:99", "0001/01/01 00:00:00"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(format_date_time(DataManager::ConvertStrToDateTime(text, now)), expected) << text;
    }
    // 2023 is no leap year, so the day before 1 March is the 28th.
    EXPECT_EQ(format_date_time(DataManager::ConvertStrToDateTime("", make_date_time(2023, 3, 1, 0, 0, 0))),
              "2023/02/28 00:00:00");
}

}  // namespace
}  // namespace chipstorm
