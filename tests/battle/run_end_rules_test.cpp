// What the end of a run pays and what a first clear opens and grants.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/run_end_rules.hpp"
#include "platform/base/save_store.hpp"

namespace chipstorm {
namespace {

// These tests pin what a finished run pays and how a first clear rewrites the player record. Each
// one builds its inputs by hand, calls one rule function and checks both the returned reveals and
// the record. The DataManager made here keeps its saves in memory, so a grant in one test cannot
// leak into the next.
DataManager fresh_data() {
    return DataManager(engine::Resources(engine::Resources::default_root()), engine::make_memory_store());
}

TEST(RunPayout, BossChallengesTakeTheStartingExperienceOff) {
    // The 50000 comes off only in a boss challenge, and only from that amount upwards: 50420 pays
    // 420, while 49000 is paid whole. Exactly 50000 is the edge: a win pays it in full, a defeat
    // pays 0.
    const struct {
        int exp;
        bool bc;
        bool win;
        int datachip;
    } cases[] = {
        {337, false, true, 337}, {337, false, false, 337}, {50000, true, true, 50000},
        {50000, true, false, 0}, {50420, true, true, 420}, {49000, true, false, 49000},
    };
    for (const auto& c : cases) {
        Player1Data snap;
        snap.exp = c.exp;
        snap.got_ruby = 7;
        const RunPayout pay = run_payout(snap, c.bc, c.win);
        EXPECT_EQ(pay.datachip, c.datachip) << c.exp << (c.bc ? " bc" : "") << (c.win ? " win" : " defeat");
        EXPECT_EQ(pay.ruby, 7);
    }
}

// The division is whole-number: 337 / 50 gives 6 and 25 / 10 gives 2. 30 / 50 would give 0 and
// never finish counting, so it is lifted to 1, and 90000 / 50 = 1800 is cut to 1000.
TEST(RunPayout, CountersStepByAFiftiethAndATenthWithinOneToAThousand) {
    EXPECT_EQ(datachip_count_step(30), 1);
    EXPECT_EQ(datachip_count_step(337), 6);
    EXPECT_EQ(datachip_count_step(90000), 1000);
    EXPECT_EQ(ruby_count_step(5), 1);
    EXPECT_EQ(ruby_count_step(25), 2);
}

TEST(FirstClear, ChapterThreeOpensTheNextGrantsChipsetTwelveAndADroneCopy) {
    DataManager dm = fresh_data();
    PlayerData& rec = dm.myPlayerData;
    rec.chapter_opened[1] = 9;
    rec.chapter_opened[2] = 9;
    rec.drone_grade[0] = 2;  // owned already: a second copy
    const FirstClearReveals r = apply_first_clear(dm, 2, false);
    EXPECT_EQ(r.new_chapter, 3);
    EXPECT_EQ(r.new_chipset, 12);
    EXPECT_EQ(r.new_drone, 0);
    EXPECT_EQ(r.new_content, -1);
    EXPECT_EQ(rec.chapter_opened[3], 1);
    EXPECT_EQ(rec.chipset_grade[12], 0);
    EXPECT_EQ(rec.drone_grade[0], 2);
    EXPECT_EQ(rec.drone_cnt[0], 1);

    // A later clear of the same chapter opens and grants nothing.
    const FirstClearReveals again = apply_first_clear(dm, 2, false);
    // Entry 3 was set to 1 by the first call, so the chapter no longer counts as unopened. The
    // zero copy count shows that chipset 12 was not granted twice.
    EXPECT_EQ(again.new_chapter, -1);
    EXPECT_EQ(again.new_chipset, -1);
    EXPECT_EQ(rec.chipset_cnt[12], 0);
}

TEST(FirstClear, ChapterFiveFillsTheNewSlotOfEveryLoadoutWithAReplacementWhenPlaced) {
    DataManager dm = fresh_data();
    PlayerData& rec = dm.myPlayerData;
    // Entry 5 stays untouched, so clearing index 4 still counts as a first clear.
    for (int c = 1; c <= 4; ++c) rec.chapter_opened[c] = 9;
    rec.placed_chipsets[1].chipsets[2] = 14;  // loadout 1 already holds the granted chipset
    apply_first_clear(dm, 4, false);
    EXPECT_EQ(rec.placed_chipsets[0].chipsets[9], 14);
    const int replacement = rec.placed_chipsets[1].chipsets[9];
    EXPECT_NE(replacement, 14);
    EXPECT_GE(rec.chipset_grade[replacement], 0);
    // The replacement carries over: loadout 2 already holds 2, so it gets its own ready chipset.
    EXPECT_EQ(replacement, 2);
    // Only loadout 1 was given 14 here, yet loadout 2 does not get 14 either, because the search
    // goes on from the replacement.
    EXPECT_EQ(rec.placed_chipsets[2].chipsets[9], 4);
    for (const auto& set : rec.placed_chipsets)
        EXPECT_EQ(std::count(set.chipsets.begin(), set.chipsets.end(), set.chipsets[9]), 1);
}

TEST(FirstClear, FeatureRevealsAndEpicChapters) {
    const struct {
        int c;
        int content;
    } cases[] = {{5, 0}, {9, 1}, {12, 4}, {14, 2}, {19, 3}, {7, -1}};
    // Each case needs its own record, since apply_first_clear writes to it.
    for (const auto& k : cases) {
        DataManager dm = fresh_data();
        for (int c = 1; c <= k.c; ++c) dm.myPlayerData.chapter_opened[c] = 9;
        EXPECT_EQ(apply_first_clear(dm, k.c, false).new_content, k.content) << k.c;
    }
    // Epic chapters have their own opened list, so this clear leaves the normal chapters alone.
    DataManager dm = fresh_data();
    const FirstClearReveals epic = apply_first_clear(dm, 0, true);
    EXPECT_EQ(epic.new_epic, 1);
    EXPECT_EQ(epic.new_chapter, -1);
    EXPECT_EQ(dm.myPlayerData.epic_opened[1], 1);
}

// chapter_opened holds both the opened state and the best wave, so a lower count must not
// overwrite it: 5 rises to 7, then 4 is refused.
TEST(BestWave, OnlyAHigherWaveCountIsStored) {
    PlayerData rec;
    rec.chapter_opened[3] = 5;
    EXPECT_TRUE(improve_best_wave(rec, 3, false, 7));
    EXPECT_EQ(rec.chapter_opened[3], 7);
    EXPECT_FALSE(improve_best_wave(rec, 3, false, 4));
    EXPECT_EQ(rec.chapter_opened[3], 7);
    EXPECT_FALSE(improve_best_wave(rec, 9999, false, 4));
}

}  // namespace
}  // namespace chipstorm
