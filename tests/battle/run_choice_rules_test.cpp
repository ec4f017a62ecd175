// The arithmetic of the run's choices: candidates, draws, titles, pips, reroll
// prices, option texts and the field event that opens.

#include "battle/run_choice_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace chipstorm {
namespace {

// Tests the rules behind the run's choices as plain functions, with hand-built records and no
// scene. The functions cover successive steps of an offer: which chipsets qualify, how many are
// shown, which are drawn, and how titles, pips, prices and option lines read. Where chance is
// involved the test passes a seeded engine::Random, and it checks properties that hold for
// whatever is drawn instead of exact picks.
TEST(RunChoiceRules, CandidatesAreOwnedPlacedChipsetsBelowTheTopLevelInSlotOrder) {
    PlayerData rec;
    rec.placed_chipsets[0].chipsets = {4, 1, -1, 12, 1, 2, -1, -1, -1, -1};
    // Of the placed ids 4, 1, 12, 1, 2 this drops 12, and the level 5 set below drops 2 for being
    // at the top; the -1 slots are empty. That leaves 4, 1, 1.
    rec.chipset_grade[12] = -1;  // placed but not owned
    Player1Data run;
    run.chipset_level[2] = 5;
    EXPECT_EQ(placed_chipset_candidates(rec, run, 5),
              (std::vector<int>{4, 1, 1}));  // twice placed, twice offered
    rec.current_placed_chipset = 7;          // no such loadout
    EXPECT_TRUE(placed_chipset_candidates(rec, run, 5).empty());
}

// shown is the smaller of choices and the number of candidates. in_slot_order is set where there
// are no more candidates than choices, so nothing has to be drawn.
struct DrawCase {
    const char* name;
    std::vector<int> candidates;
    int choices;
    int shown;
    bool in_slot_order;
};

class LevelupDrawRule : public ::testing::TestWithParam<DrawCase> {};

TEST_P(LevelupDrawRule, ShowsTheChoicesOrEveryCandidateUnshuffled) {
    const DrawCase c = GetParam();
    engine::Random random(5);
    const LevelupDraw d = draw_levelup_choices(c.candidates, c.choices, 5, random);
    // The list keeps five entries however few are offered; only the first d.shown are looked at
    // below.
    ASSERT_EQ(d.select_index.size(), 5u);
    EXPECT_EQ(d.shown, c.shown);
    std::vector<int> shown(d.select_index.begin(), d.select_index.begin() + d.shown);
    if (c.in_slot_order)
        EXPECT_EQ(shown, std::vector<int>(c.candidates.begin(), c.candidates.begin() + c.shown));
    std::vector<int> pool = c.candidates;
    // Each id shown is struck from a copy of the candidates, so one drawn more often than it was
    // listed fails at the find.
    for (const int id : shown) {  // drawn without putting back
        auto it = std::find(pool.begin(), pool.end(), id);
        ASSERT_NE(it, pool.end()) << id;
        pool.erase(it);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelupDrawRule,
                         ::testing::Values(DrawCase{"four_for_three", {0, 1, 2, 3}, 3, 3, false},
                                           DrawCase{"four_for_four_vip", {0, 1, 2, 3}, 4, 4, true},
                                           DrawCase{"one_alone", {6}, 3, 1, true},
                                           DrawCase{"many_for_five", {0, 1, 2, 3, 4, 5, 6, 7}, 5, 5, false}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST(RunChoiceRules, ChoiceCountAddsVipAndTheExtraChoiceRoll) {
    engine::Random random(1);
    EXPECT_EQ(levelup_choice_count(false, 0, random), 3);
    EXPECT_EQ(levelup_choice_count(true, 0, random), 4);
    // Three basic choices, one for VIP and one for the roll.
    EXPECT_EQ(levelup_choice_count(true, 101, random), 5);  // a roll in [0, 100] is always below 101
}

TEST(RunChoiceRules, TitlesPipsAndRerollPrices) {
    EXPECT_EQ(levelup_title("Rifle", 3), "Rifle <color=yellow><size=30>LV.03</size></color>");
    EXPECT_EQ(levelup_title("Rifle", 5), "Rifle <color=#FFBB28><size=30>LV.MAX</size></color>");
    const LevelPip at3[] = {LevelPip::owned, LevelPip::owned, LevelPip::blink, LevelPip::empty,
                            LevelPip::empty};
    // At level 3 the first two pips are owned, the third, index 2, blinks, and the last two are
    // empty.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(levelup_pip(j, 3), at3[j]) << j;
    EXPECT_EQ(reroll_price(0), 20);
    EXPECT_EQ(reroll_price(1), 40);
    // The first argument is the number of items shown, the second the rerolls already made.
    EXPECT_TRUE(reroll_offered(2, 1));
    EXPECT_FALSE(reroll_offered(2, 2)) << "two rerolls per level-up";
    EXPECT_FALSE(reroll_offered(1, 0)) << "one item has no reroll";
}

TEST(RunChoiceRules, OptionTextsSignTheirAmountsAndLeaveZeroUnformatted) {
    const std::vector<std::string> texts{"-", "Attack {0}%", "Defense {0}"};
    EXPECT_EQ(option_line(texts[1], 4), "Attack +4%");
    EXPECT_EQ(option_line(texts[1], -15), "Attack -15%");
    // A zero amount leaves the placeholder in the text instead of printing +0.
    EXPECT_EQ(option_line(texts[1], 0), "Attack {0}%");
    EXPECT_EQ(signed_amount(2.5f), "+2.5");
    // The last four values are two pairs of option and amount: option 1 with 4, option 2 with -3.
    // The option is the index into texts.
    ArtifactInform a{0, 0, 0, 1, 4, 2, -3};
    EXPECT_EQ(artifact_option_text(a, texts), "Attack +4%\nDefense -3");
    a.option1 = 0;  // line 2 needs both its option and its amount
    EXPECT_EQ(artifact_option_text(a, texts), "Attack +4%");
    a = {0, 0, 0, 0, 0, 2, 5};  // no line 1
    EXPECT_EQ(artifact_option_text(a, texts), "\nDefense +5");
}

TEST(RunChoiceRules, LateEventsAreSwappedAndTheCopyEventNeedsAnArtifact) {
    // Many draws: at level 46 none of the risky events opens, below it they do.
    engine::Random random(3);
    const std::vector<int> risky{2, 4, 11, 14, 15, 19};
    bool risky_early = false;
    for (int k = 0; k < 400; ++k) {
        const int late = draw_field_event(20, false, 46, random);
        EXPECT_EQ(std::find(risky.begin(), risky.end(), late), risky.end()) << late;
        const int early = draw_field_event(20, false, 45, random);
        // One early draw may well miss the risky events, so a single hit in 400 rounds is enough
        // here, while the other two checks must hold in each round.
        risky_early |= std::find(risky.begin(), risky.end(), early) != risky.end();
        EXPECT_NE(draw_field_event(20, true, 10, random), 2) << "no copy event without an artifact";
    }
    EXPECT_TRUE(risky_early);
}

}  // namespace
}  // namespace chipstorm
