// The gacha boxes on the real shop tab: a seeded queue of pre-rolled numbers
// decides every size class, so each draw's copies are known in advance.

#include <numeric>

#include "lobby/lobby_scene.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "online/server_time.hpp"
#include "platform/base/log.hpp"
#include "shop/gacha_rules.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm::lobby_test {
namespace {

// Buys gacha boxes through the shop's buttons with a queue of numbers the test chose, and follows
// them from the payment to the result grid. A bought box takes the number at the queue's front,
// and its class sets the copies: up to 70 gives 1, 71 to 92 gives 3, from 93 on gives 7. The queue
// does not say which item comes out, so the tests mostly compare totals. The record is changed and
// saved before the reveal is played out. start_with comes first in a scene test, since it seeds
// the store and then starts the lobby.
const std::string shop = std::string(root) + "/Canvas/mainPanel/pages/page_shop/";
const std::string reveal = std::string(root) + "/Canvas/canvasTr/gacha_panel/";
const std::string grid = std::string(root) + "/Canvas/canvasTr/gacha_result_panel/";

int total(const std::vector<int>& m_counts) {
    return std::accumulate(m_counts.begin(), m_counts.end(), 0);
}

// Shared setup for the scene tests. record() is the live record in memory and stored_record() is
// what was written to the store, so comparing both shows whether a change was saved.
class GachaScene : public LobbyScene {
protected:
    void start_with(int m_rubies, std::vector<int> m_queue, int m_novice_quest = 0, int m_present = 0) {
        PlayerData record;
        record.tut_state = 1;
        record.ruby = m_rubies;
        record.gacha_numbers = std::move(m_queue);
        record.current_novice_quest = m_novice_quest;
        record.novice_present = m_present;
        // Seeding comes before start() so that the lobby loads this record and not a new player's.
        seed(record);
        app.input().set_screen_size({540.0f, 960.0f});  // a phone held upright
        start();
        ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/bottom_bar/tab_shop"));
    }
    PlayerData& record() { return lobby->dM->myPlayerData; }
    ShopManager& shop_manager() { return *lobby->shopM.get(); }
    // Plays the reveal to its end: the continue control is up.
    void wait_reveal() { app.step_seconds(2.0f); }
    PlayerData stored_record() {
        PlayerData saved;
        // With nothing stored an empty object is parsed, so the caller's checks fail on values
        // instead of on a missing text.
        engine::Json::parse(stored().value_or("{}")).get_to(saved);
        return saved;
    }
};

// One pre-rolled number and the copies a box must give for it.
struct NumberCase {
    int number;
    int copies;
};
class SingleBox : public GachaScene, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SingleBox, AddsTheCopiesOfItsClassAndSavesBeforeTheReveal) {
    // The trailing 5 is a marker: if it is all that remains, the box used exactly one number.
    start_with(300, {GetParam().number, 5});
    const int before = total(record().chipset_cnt);
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/one_btn"));
    EXPECT_EQ(record().ruby, 0);
    EXPECT_EQ(total(record().chipset_cnt) - before, GetParam().copies);
    EXPECT_EQ(record().gacha_cnt, 1);
    EXPECT_EQ(record().gacha_numbers, std::vector<int>{5});
    // Read from the store before the reveal is played, so a player who leaves in the middle of it
    // has both paid and received.
    EXPECT_EQ(stored_record().gacha_cnt, 1);
    EXPECT_EQ(stored_record().ruby, 0);

    ASSERT_TRUE(shown("Canvas/canvasTr/gacha_panel"));
    EXPECT_FALSE(shown("Canvas/mainPanel"));
    wait_reveal();
    EXPECT_EQ(text("Canvas/canvasTr/gacha_panel/item/copies"), "X " + std::to_string(GetParam().copies));
    // Skip is for jumping over boxes still to come, and a single box has none.
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_panel/skip_btn"));
    ASSERT_TRUE(engine::click(app, reveal + "continue_btn"));
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_panel"));
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_result_panel"));  // one box never opens the grid
    EXPECT_TRUE(shown("Canvas/mainPanel"));
}

// Both sides of the two class borders: 70 is the last number worth 1 copy, 71 and 92 are the ends
// of the middle class, and 93 is the first worth 7.
INSTANTIATE_TEST_SUITE_P(ClassEdges, SingleBox,
                         ::testing::Values(NumberCase{70, 1}, NumberCase{71, 3}, NumberCase{92, 3},
                                           NumberCase{93, 7}),
                         [](const auto& info) { return "n" + std::to_string(info.param.number); });

TEST_F(GachaScene, TenBoxesGiveTheirClassesCopiesAndSkipShowsEveryResult) {
    // Eleven numbers for ten boxes: 42 must be left over.
    const std::vector<int> queue = {0, 71, 93, 50, 99, 80, 10, 20, 30, 93, 42};
    start_with(2700, queue);
    const int before = total(record().chipset_cnt);
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/many_btn"));
    int expected = 0;
    // In queue order the boxes give 1 + 3 + 7 + 1 + 7 + 3 + 1 + 1 + 1 + 7 = 32 copies.
    for (int i = 0; i < 10; ++i) expected += gacha::copies_of(gacha::size_class(queue[i]));
    EXPECT_EQ(total(record().chipset_cnt) - before, expected);
    EXPECT_EQ(record().ruby, 0);
    EXPECT_EQ(record().gacha_cnt, 10);
    EXPECT_EQ(record().gacha_numbers, std::vector<int>{42});
    // With no chapter opened and fewer than ten boxes bought the pool holds 10 chipsets, ids 0 to
    // 9; the GachaRules test below has the numbers.
    for (const auto& r : shop_manager().willshow_gacha_list) EXPECT_LT(r.id, 10);  // a new player's pool

    wait_reveal();
    // The first number in the queue is 0, the lowest class, so the first reveal shows one copy.
    EXPECT_EQ(text("Canvas/canvasTr/gacha_panel/item/copies"), "X 1");
    ASSERT_TRUE(engine::click(app, reveal + "skip_btn"));
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_panel"));
    ASSERT_TRUE(shown("Canvas/canvasTr/gacha_result_panel"));
    // Gives the grid time to bring in its ten cells before they are read.
    app.step_seconds(3.0f);
    for (int k = 0; k < 10; ++k) {
        const std::string cell = "Canvas/canvasTr/gacha_result_panel/body/cells/cell_" + std::to_string(k);
        SCOPED_TRACE(cell);
        EXPECT_TRUE(shown(cell));
        const int cls = gacha::size_class(queue[static_cast<std::size_t>(k)]);
        EXPECT_EQ(text(cell + "/copies"), "X " + std::to_string(gacha::copies_of(cls)));
        // Class 0 has no mark, so both checks expect a hidden one there; classes 1 and 2 show only
        // their own.
        EXPECT_EQ(shown(cell + "/mark1"), cls == 1);
        EXPECT_EQ(shown(cell + "/mark2"), cls == 2);
    }
    EXPECT_TRUE(shop_manager().showed_gacha_list.empty());
    ASSERT_TRUE(engine::click(app, grid + "close_btn"));
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_result_panel"));
    EXPECT_TRUE(shown("Canvas/mainPanel"));
}

TEST_F(GachaScene, DroneFiveBoxesRevealOneByOneThenTheGrid) {
    start_with(2800, {93, 93, 93, 93, 93});
    ASSERT_TRUE(engine::click(app, shop + "drone_card/many_btn"));
    // Five drone boxes cost 2700, so 100 of the 2800 rubies remain.
    EXPECT_EQ(record().ruby, 100);
    EXPECT_EQ(record().d_gacha_cnt, 5);
    // Five boxes of the top class: 5 * 7 = 35 copies, whichever drones they were.
    EXPECT_EQ(total(record().drone_cnt), 35);
    for (int i = 0; i < 5; ++i) {
        wait_reveal();
        // Skip is offered while more boxes wait and is gone on the fifth, whose continue button
        // leads to the grid.
        EXPECT_EQ(shown("Canvas/canvasTr/gacha_panel/skip_btn"), i < 4);
        ASSERT_TRUE(engine::click(app, reveal + "continue_btn"));
    }
    EXPECT_TRUE(shown("Canvas/canvasTr/gacha_result_panel"));
}

// A purchase button and a ruby count one below its price.
struct PriceCase {
    const char* name;
    const char* button;
    int rubies;
};
class TooFewRubies : public GachaScene, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(TooFewRubies, RefusesAndSpendsNothing) {
    start_with(GetParam().rubies, {93, 93});
    const PlayerData before = record();
    ASSERT_TRUE(engine::click(app, shop + GetParam().button));
    EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(text("Canvas/popupTr/alert_panel/frame/message"), texts().ui_script[3]);
    // Compares the whole record, so a refused purchase may not use up a queued number or count a
    // box either.
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_panel"));
}

// The prices are thus 300 and 2700 for one and ten chipset boxes, and 600 and 2700 for one and
// five drone boxes.
INSTANTIATE_TEST_SUITE_P(OneShort, TooFewRubies,
                         ::testing::Values(PriceCase{"chipset1", "chipset_card/one_btn", 299},
                                           PriceCase{"chipset10", "chipset_card/many_btn", 2699},
                                           PriceCase{"drone1", "drone_card/one_btn", 599},
                                           PriceCase{"drone5", "drone_card/many_btn", 2699}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GachaScene, FreeBoxesAreTakenOnceAndGiveThreeOfItemZero) {
    // No rubies at all, so a box that charged anything would be refused.
    start_with(0, {99, 99}, 12, 0);
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_shop/chipset_card/free_btn"));
    EXPECT_FALSE(shown("Canvas/mainPanel/pages/page_shop/drone_card/free_btn"));
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/free_btn"));
    EXPECT_EQ(record().chipset_cnt[0], 3);         // 3 even though the number said 7
    EXPECT_EQ(record().gacha_numbers.size(), 1u);  // and the number is used up
    // novice_present is the step that moves the offer on: at 0 the chipset box is free, at 1 the
    // drone box, and at 2 neither.
    EXPECT_EQ(record().novice_present, 1);
    EXPECT_EQ(record().gacha_cnt, 1);
    EXPECT_FALSE(shown("Canvas/mainPanel/pages/page_shop/chipset_card/free_btn"));

    wait_reveal();
    ASSERT_TRUE(engine::click(app, reveal + "continue_btn"));
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_shop/drone_card/free_btn"));
    ASSERT_TRUE(engine::click(app, shop + "drone_card/free_btn"));
    // The free box also turns a drone the player did not have into one of grade 0, which counts as
    // owned.
    EXPECT_EQ(record().drone_grade[0], 0);
    EXPECT_EQ(record().drone_cnt[0], 3);
    EXPECT_EQ(record().novice_present, 2);
    EXPECT_EQ(record().ruby, 0);
    EXPECT_FALSE(shown("Canvas/mainPanel/pages/page_shop/drone_card/free_btn"));
    EXPECT_EQ(stored_record().novice_present, 2);
}

TEST_F(GachaScene, BadNumbersInTheStoredQueueAreSkippedWithOneLine) {
    engine::LogCapture log;
    // 150, -3 and 100 lie outside 0 to 99, with 100 just past the edge. The box passes over them
    // and uses 93, which gives 7 copies.
    start_with(300, {150, -3, 100, 93});
    const int before = total(record().chipset_cnt);
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/one_btn"));
    EXPECT_EQ(total(record().chipset_cnt) - before, 7);
    // The bad numbers are removed along with the used one, so they cannot turn up again at the
    // next purchase.
    EXPECT_TRUE(record().gacha_numbers.empty());
    int lines = 0;
    // The comparison adds 1 for a matching line. Three bad numbers must still make a single line.
    for (const auto& line : log.lines()) lines += line.text.find("gacha_numbers") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // An empty queue is refilled with 300 fresh numbers, all in range.
    wait_reveal();
    ASSERT_TRUE(engine::click(app, reveal + "continue_btn"));
    // Set directly in the live record to pay for a second box; the queue is empty by now.
    record().ruby = 300;
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/one_btn"));
    // The refill happens when the box is bought and that box takes one number at once: 300 - 1 =
    // 299.
    ASSERT_EQ(record().gacha_numbers.size(), 299u);
    for (int n : record().gacha_numbers) EXPECT_TRUE(n >= 0 && n <= 99) << n;
}

TEST_F(GachaScene, ASignedInPurchaseWaitsForTheClockAndGivesUpWithNothingSpent) {
    start_with(300, {93});
    // A signed-in user makes the purchase wait for the server's clock; the other scene tests buy
    // without one.
    lobby->firebaseM->user = "uid-1";
    // A refused connection: every request leaves the clock offline.
    lobby->serverTime->time_endpoint = "http://127.0.0.1:1/date";
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/one_btn"));
    // is_gacha marks a purchase in progress. It is set while the clock is awaited and must be
    // cleared when the wait is given up, or the shop would ignore later taps.
    EXPECT_TRUE(shop_manager().is_gacha);
    EXPECT_TRUE(shown("Canvas/loading_cloud_panel"));
    ASSERT_TRUE(shown("Canvas/mainPanel"));
    // Called directly because the loading panel is up and this is about the manager's own guard,
    // not about what covers the button.
    shop_manager().gacha_chipset_onetime();  // a second tap while waiting is ignored
    // Ends as soon as the purchase gives up; the limit of 400 frames keeps a stuck wait from
    // hanging the test.
    for (int f = 0; f < 400 && shop_manager().is_gacha; ++f) app.step_frames(1);
    EXPECT_FALSE(shop_manager().is_gacha);
    EXPECT_FALSE(shown("Canvas/loading_cloud_panel"));
    EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(text("Canvas/popupTr/alert_panel/frame/message"), texts().ui_script[16]);
    EXPECT_EQ(record().ruby, 300);
    EXPECT_EQ(record().gacha_cnt, 0);
    // The number is still queued, so nothing is drawn before the clock has answered.
    EXPECT_EQ(record().gacha_numbers, std::vector<int>{93});
}

TEST_F(GachaScene, ASignedInPurchaseGoesOnOnceTheClockAnswers) {
    start_with(300, {93});
    lobby->firebaseM->user = "uid-1";
    lobby->serverTime->time_endpoint.clear();  // the device answers at once
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/one_btn"));
    app.step_frames(2);
    EXPECT_FALSE(shop_manager().is_gacha);
    EXPECT_EQ(record().ruby, 0);
    EXPECT_EQ(record().gacha_cnt, 1);
    EXPECT_TRUE(shown("Canvas/canvasTr/gacha_panel"));
}

TEST_F(GachaScene, TenBoxesTallyRepeatedIdsIntoOneAnalyticsParameter) {
    const std::vector<int> queue = {93, 93, 93, 93, 93, 93, 93, 93, 93, 93};
    start_with(2700, queue);
    // Captures from after the start, so only lines logged by the purchase and later are searched.
    engine::LogCapture log;
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/many_btn"));
    const auto results = shop_manager().willshow_gacha_list;  // nine still to reveal, one on screen
    // The results are split over two lists while the reveal runs: the box on screen is already in
    // the shown list. Both together make the ten.
    std::vector<IdAmount> all = shop_manager().showed_gacha_list;
    all.insert(all.end(), results.begin(), results.end());
    ASSERT_EQ(all.size(), 10u);
    // Checks the test's own footing: if the ten ids all differed, the tally would have nothing to
    // merge and the test would prove nothing.
    ASSERT_LT(gacha::tally(all).size(), 10u);  // the seeded draw repeats an id
    // Rebuilt from the actual results, since the ids are not known in advance. The parameters must
    // come in the order gacha::tally gives them.
    std::string expected = "analytics shop_open_cbox";
    for (const auto& t : gacha::tally(all))
        expected += " " + gacha::item_param(false, t.id) + "=" + std::to_string(t.amount);
    int opens = 0;
    int purchases = 0;
    for (const auto& line : log.lines()) {
        // rfind with position 0 looks only at the start of the line, so it is a prefix test.
        if (line.text.rfind("analytics shop_open_cbox", 0) == 0) {
            ++opens;
            EXPECT_EQ(line.text, expected);
        }
        if (line.text.rfind("analytics shop_ruby_purchase", 0) == 0) {
            ++purchases;
            EXPECT_EQ(line.text, "analytics shop_ruby_purchase product_type=cbox product_name=cbox_10");
        }
    }
    // One event for the whole purchase, not one per box.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(purchases, 1);
}

// The pool is 10, plus the latest chapter, plus one for every ten boxes, limited to the table's
// size. For chapter 3 and 25 boxes that is 10 + 3 + 2 = 15; for 30 and 100 it would be 50 and is
// held at 32.
TEST(GachaRules, TheChipsetPoolWidensByChapterAndByTenBoxes) {
    const struct {
        int latest, boxes, table, pool;
    } cases[] = {{0, 0, 32, 10}, {0, 9, 32, 10}, {0, 10, 32, 11}, {3, 25, 32, 15}, {30, 100, 32, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(gacha::chipset_pool(c.latest, c.boxes, c.table), c.pool) << c.latest << " " << c.boxes;
    // Ids are padded to two digits, and the flag chooses the drone prefix over the chipset one.
    EXPECT_EQ(gacha::item_param(true, 3), "drone_03");
    EXPECT_EQ(gacha::item_param(false, 12), "chipset_12");
}

TEST_F(GachaScene, OddsButtonShowsTheOddsText) {
    // The odds can be read with no rubies and an empty queue.
    start_with(0, {});
    ASSERT_TRUE(engine::click(app, shop + "odds_btn"));
    EXPECT_TRUE(shown("Canvas/popupTr/info_panel"));
    EXPECT_EQ(text("Canvas/popupTr/info_panel/frame/title"), texts().ui_script[83]);
    EXPECT_EQ(text("Canvas/popupTr/info_panel/frame/content"), texts().ui_script[84]);
}

TEST_F(GachaScene, BackKeyStepsThroughTheRevealsToTheGrid) {
    start_with(2700, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    ASSERT_TRUE(engine::click(app, shop + "chipset_card/many_btn"));
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(shown("Canvas/canvasTr/gacha_panel")) << i;
        // Back does what the continue button does and need not wait for the reveal to finish: ten
        // presses pass ten boxes, and the last opens the grid.
        app.press_back();
    }
    EXPECT_TRUE(shown("Canvas/canvasTr/gacha_result_panel"));
    app.press_back();
    EXPECT_FALSE(shown("Canvas/canvasTr/gacha_result_panel"));
}

}  // namespace
}  // namespace chipstorm::lobby_test
