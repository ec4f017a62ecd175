// The lab's stat roulette in the real lobby: the price and the allowance, a
// whole seeded draw with its result, and the information banner; the draw
// rules on their own.

#include <map>

#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_tab_scene.hpp"
#include "lobby/stat_rules.hpp"

namespace chipstorm::lobby_test {
namespace {

// Buys stat upgrades in the lab tab and follows the datachips, levels, save and panels through the
// spin, then calls the price and draw rules directly. The scene tests share one path: start_with()
// brings up a lobby on a prepared record, open_lab() shows the page, buy() taps and lets the spin
// end, and close_result() clears the panel before the next tap. The rule tests need no lobby, and
// those that draw bring a seeded generator of their own, so their results repeat.
const std::string lab_page = "Canvas/mainPanel/pages/page_lab/";
const std::string result = "Canvas/canvasTr/stat_result_panel/frame/";

class StatRoulette : public ProgressionScene {
protected:
    void open_lab() { ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_lab")); }
    // Buys one upgrade through the button and lets the roulette finish; the stat that rose.
    int buy() {
        // This must be a copy, since the levels are compared after the draw has changed the
        // record. The result is the index of the stat that rose, -1 when no level changed, as
        // after a refusal or a failed save, and -2 when the button could not be tapped.
        const auto before = record().stat_level;
        if (!tap(lab_page + "buy_btn")) return -2;
        app.step_seconds(3.0f);
        for (int s = 0; s < 16; ++s)
            if (record().stat_level[static_cast<std::size_t>(s)] != before[static_cast<std::size_t>(s)])
                return s;
        return -1;
    }
    // Does nothing when no result is showing, so it can also follow a purchase that was refused.
    void close_result() {
        if (shown("Canvas/canvasTr/stat_result_panel")) {
            EXPECT_TRUE(tap(result + "ok_btn"));
        }
    }
};

TEST_F(StatRoulette, ADrawRaisesOneStatSavesFirstThenShowsTheResult) {
    start_with([](PlayerData& r) { r.datachip = 1000; });
    open_lab();
    EXPECT_EQ(text(lab_page + "price/price_text"), "120");
    ASSERT_TRUE(tap(lab_page + "buy_btn"));
    // Level and price are in the save before the spin ends; the blocker takes every touch.
    EXPECT_TRUE(shown("Canvas/canvasTr/stat_block_panel"));
    // 1000 less the first price of 120. The chips are gone while the spin still runs, so closing
    // the game during it cannot undo the payment.
    EXPECT_EQ(record().datachip, 880);
    app.step_frames(2);
    EXPECT_EQ(reloaded().datachip, 880);
    EXPECT_EQ(lobby->dM->get_stat_up_cnt(), 1);
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_result_panel"));
    app.step_seconds(3.0f);
    ASSERT_TRUE(shown("Canvas/canvasTr/stat_result_panel"));
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_block_panel"));
    // The draw may pick any stat, so the test finds the one now at level 1 and uses its index for
    // the texts and the board below.
    int target = -1;
    for (int s = 0; s < 16; ++s)
        if (record().stat_level[static_cast<std::size_t>(s)] == 1) target = s;
    ASSERT_GE(target, 0);
    EXPECT_EQ(reloaded().stat_level[static_cast<std::size_t>(target)], 1);
    EXPECT_EQ(text(result + "level"), "LV.01");
    EXPECT_EQ(text(result + "name"), texts().stat_name[static_cast<std::size_t>(target)]);
    EXPECT_EQ(text(result + "level_change"), "LV.00 > LV.01");
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::STAT_UPGRADE_CNT], 1);
    EXPECT_FALSE(shown(lab_page + "board/stat_" + std::to_string(target) + "/face/overlay"));
    EXPECT_EQ(text(lab_page + "board/stat_" + std::to_string(target) + "/face/level"), "LV.01");
    EXPECT_EQ(text(lab_page + "price/price_text"), "120");  // the second price
    close_result();
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_result_panel"));
}

TEST_F(StatRoulette, ASeededDrawRepeats) {
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run == 0) {
            start_with([](PlayerData& r) {
                r.datachip = 10000;
                // Six purchases are more than a new player's allowance of three; opening chapter
                // index 1 raises it to eight.
                r.chapter_opened[1] = 1;
            });
        } else {
            // Back to the first run's record and seed.
            for (auto& level : record().stat_level) level = 0;
            record().datachip = 10000;
        }
        open_lab();
        // Seeding comes last before the draws, so random numbers used while the lobby started or
        // the tab opened cannot shift the sequence.
        engine::random().seed(77);
        std::vector<int> drawn;
        for (int k = 0; k < 6; ++k) {
            drawn.push_back(buy());
            close_result();
        }
        if (run == 0) {
            first = drawn;
            // Without this, two runs in which every purchase was refused would also compare equal.
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), -1), 0);
        } else {
            EXPECT_EQ(drawn, first);
        }
    }
}

// bought is the number of upgrades owned before the attempt. The rows stand on both sides of the
// cap, which is 3 with only chapter index 0 open and 8 once index 1 is open.
struct AllowanceCase {
    const char* name;
    int latest_chapter;
    int bought;
    bool allowed;
};

TEST_F(StatRoulette, TheCapSetByChapterProgressBlocksWithAClearMessage) {
    const AllowanceCase cases[] = {
        {"new player, third upgrade", 0, 2, true},
        {"new player, fourth upgrade", 0, 3, false},
        {"after chapter index 1 opens, eighth", 1, 7, true},
        {"after chapter index 1 opens, ninth", 1, 8, false},
    };
    start_with([](PlayerData&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one lobby, so an alert or result left by the case before must go first,
        // or it could be mistaken for this one's.
        set_shown(lobby->alertPanel, false);
        close_result();
        auto& r = record();
        r.chapter_opened.assign(r.chapter_opened.size(), 0);
        for (int i = 0; i <= c.latest_chapter; ++i) r.chapter_opened[static_cast<std::size_t>(i)] = 1;
        r.stat_level.assign(r.stat_level.size(), 0);
        // Spreads the levels one per stat, starting again at stat 0 after 16; only their total
        // counts towards the cap.
        for (int k = 0; k < c.bought; ++k) r.stat_level[static_cast<std::size_t>(k % 16)] += 1;
        r.datachip = 100000;
        // Stores the prepared record, so that after a refusal the reloaded chips can be compared
        // with the amount before it.
        lobby->dM->savePlayerData();
        open_lab();
        EXPECT_EQ(shown(lab_page + "notice"), !c.allowed);
        if (!c.allowed) {
            // The message counts chapters from one, so latest index 0 is shown as 1.
            EXPECT_EQ(text(lab_page + "notice"), format_text(texts().ui_script[81], {c.latest_chapter + 1}));
        }
        const long before = r.datachip;
        const int raised = buy();
        if (c.allowed) {
            EXPECT_GE(raised, 0);
            // The price is picked by the number already owned: with 2 bought, the third upgrade
            // costs entry 2.
            EXPECT_EQ(
                record().datachip,
                before - lobby->dM->gameInform->stat_upgrade_prices[static_cast<std::size_t>(c.bought)]);
        } else {
            // -1 and not -2: the button still takes the tap at the cap, and the refusal comes as
            // an alert.
            EXPECT_EQ(raised, -1);
            EXPECT_EQ(alert(), texts().ui2_script[67]);
            EXPECT_EQ(record().datachip, before);
            EXPECT_EQ(reloaded().datachip, before);
        }
    }
}

TEST_F(StatRoulette, TooFewDatachipsIsRefusedAndSpendsNothing) {
    // One chip short of the first price, 120.
    start_with([](PlayerData& r) { r.datachip = 119; });
    open_lab();
    EXPECT_EQ(buy(), -1);
    EXPECT_EQ(alert(), texts().ui_script[2]);
    EXPECT_EQ(record().datachip, 119);
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_block_panel"));
}

TEST_F(StatRoulette, AFailedSaveGivesTheDatachipsBackAndRaisesNothing) {
    start_with([](PlayerData& r) { r.datachip = 500; });
    open_lab();
    // Set only after the lobby is up, so the save that fails is the one made for the purchase. The
    // 500 chips must then be back in full, with no level gained and neither panel left open.
    failing->fail_saves = true;
    EXPECT_EQ(buy(), -1);
    EXPECT_EQ(record().datachip, 500);
    EXPECT_EQ(lobby->dM->get_stat_up_cnt(), 0);
    EXPECT_EQ(alert(), texts().ui2_obj[MurvaneManager::save_failed_entry]);
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_result_panel"));
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_block_panel"));
}

TEST_F(StatRoulette, BannerTellsTheNextLevelAndASecondTapClosesIt) {
    start_with([](PlayerData& r) {
        r.stat_level[4] = 2;
        r.stat_level[0] = 20;
    });
    open_lab();
    const auto& t = texts();
    const auto value = [&](int s, int l) {
        return format_text(t.stat_content1[static_cast<std::size_t>(s)],
                           {lobby->dM->statInformData.stats[static_cast<std::size_t>(s)]
                                .level_value[static_cast<std::size_t>(l)]});
    };
    ASSERT_TRUE(tap(lab_page + "board/stat_4"));
    EXPECT_TRUE(shown(lab_page + "board/banner"));
    EXPECT_EQ(text(lab_page + "board/banner/text"), value(4, 2) + " <color=#ffbb28>(LV.02>LV.03 " +
                                                        value(4, 3) + ")</color>\n" + t.stat_content2[4]);
    ASSERT_TRUE(tap(lab_page + "board/stat_0"));
    EXPECT_EQ(text(lab_page + "board/banner/text"),
              value(0, 20) + " <color=#ffbb28>(LV.20)</color>\n" + t.stat_content2[0]);
    EXPECT_EQ(text(lab_page + "board/stat_0/face/level"), "LV.20<color=red>(MAX)</color>");
    ASSERT_TRUE(tap(lab_page + "board/stat_9"));
    EXPECT_EQ(text(lab_page + "board/banner/text"), "???");
    ASSERT_TRUE(tap(lab_page + "board/stat_9"));
    EXPECT_FALSE(shown(lab_page + "board/banner"));
}

TEST_F(StatRoulette, EnterBuysAndClosesTheResult) {
    start_with([](PlayerData& r) { r.datachip = 500; });
    open_lab();
    app.tap_key(engine::Key::enter);
    // 500 less 120. The second Enter falls inside the spin and must not buy again, which the total
    // of 1 confirms further down.
    EXPECT_EQ(record().datachip, 380);
    app.tap_key(engine::Key::enter);  // the spin holds the keys
    app.step_seconds(3.0f);
    EXPECT_EQ(lobby->dM->get_stat_up_cnt(), 1);
    ASSERT_TRUE(shown("Canvas/canvasTr/stat_result_panel"));
    app.tap_key(engine::Key::space);
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_result_panel"));
}

TEST(StatRules, PricesFollowTheTotalAndStopAtTheLastEntry) {
    DataManager dm(engine::Resources(engine::Resources::default_root()), nullptr);
    dm.LoadStaticData();
    const auto& prices = dm.gameInform->stat_upgrade_prices;
    dm.myPlayerData.stat_level[0] = 3;
    EXPECT_EQ(stat_rules::price(dm), prices[3]);
    // A total beyond the end of the table must give the last price instead of reading past it.
    dm.myPlayerData.stat_level[0] = static_cast<int>(prices.size()) + 5;
    EXPECT_EQ(stat_rules::price(dm), prices.back());
}

struct DrawCase {
    const char* name;
    std::vector<int> levels;         // of the group 0..3
    std::map<int, double> at_least;  // stat -> smallest share of the draws
    std::vector<int> never;
};

// Each case makes 4000 draws and checks smallest counts: a share of 0.7 asks for at least 2800,
// and 0.2 for at least 800, which leaves room below the 1000 an even draw among four would give.
// The generator is seeded once for all cases, so changing their order or the number of draws
// changes the counts.
TEST(StatRules, DrawWithinAGroupFavoursTheLeastLevelled) {
    const DrawCase cases[] = {
        {"a lower stat later in the group wins the 70 %", {3, 3, 1, 3}, {{2, 0.7}}, {}},
        {"the first lowest, when the next is higher", {1, 2, 2, 2}, {{0, 0.7}}, {}},
        {"the first and the next equal: any of the group",
         {1, 1, 2, 2},
         {{0, 0.2}, {1, 0.2}, {2, 0.2}, {3, 0.2}},
         {}},
    };
    engine::Random random(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, int> count;
        const int draws = 4000;
        for (int k = 0; k < draws; ++k) ++count[stat_rules::get_random_stat(c.levels, 0, 4, random)];
        for (const auto& [stat, share] : c.at_least) EXPECT_GE(count[stat], share * draws) << "stat " << stat;
    }
}

// With 29 of the 30 stats at the top level 20, every draw must land on index 13, the only one that
// can still rise. Once that is full too the result is -1, which callers must not use as an index.
TEST(StatRules, AStatAtTheTopIsNeverDrawnWhileAnotherCanRise) {
    engine::Random random(9);
    std::vector<int> levels(30, 20);
    levels[13] = 19;
    for (int k = 0; k < 200; ++k) EXPECT_EQ(stat_rules::get_m_t_r_num(levels, 20, random), 13);
    levels[13] = 20;
    EXPECT_EQ(stat_rules::get_m_t_r_num(levels, 20, random), -1);
    EXPECT_FALSE(stat_rules::any_below_max(levels, 20));
}

}  // namespace
}  // namespace chipstorm::lobby_test
