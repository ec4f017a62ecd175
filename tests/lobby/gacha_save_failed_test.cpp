// A gacha pull on the real shop tab while the record's store refuses writes:
// the pull stands in memory, the player is told it is not saved yet, and the
// lobby's retry writes it once the store takes writes again.

#include <numeric>

#include "lobby/chipset_tab_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

const std::string shop_tab = "Canvas/mainPanel/pages/page_shop/";

class GachaSaveFailed : public ProgressionScene {
protected:
    void open_shop(int m_rubies, std::vector<int> m_queue) {
        start_with([&](PlayerData& r) {
            r.ruby = m_rubies;
            r.gacha_numbers = std::move(m_queue);
        });
        ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_shop"));
    }
    [[nodiscard]] int chipset_copies() {
        return std::accumulate(record().chipset_cnt.begin(), record().chipset_cnt.end(), 0);
    }
};

TEST_F(GachaSaveFailed, APullThatDoesNotSaveIsKeptToldAndSavedLater) {
    open_shop(300, {71, 5});
    const auto stored_before = stored();
    const int copies_before = chipset_copies();
    failing->fail_saves = true;
    ASSERT_TRUE(tap(shop_tab + "chipset_card/one_btn"));

    // Told that it is kept for now, not that nothing changed (which would be untrue).
    EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(alert(), texts().ui_script[MurvaneManager::record_not_saved_text]);
    EXPECT_NE(alert(), texts().ui2_obj[MurvaneManager::save_failed_entry]);
    // The rubies went to the box the player now holds: nothing is lost, nothing is given twice.
    EXPECT_EQ(record().ruby, 0);
    EXPECT_EQ(chipset_copies() - copies_before, 3);
    EXPECT_EQ(record().gacha_cnt, 1);
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/ruby/amount"), "0");
    EXPECT_TRUE(lobby->dM->unsaved_changes());
    EXPECT_EQ(stored(), stored_before);
    EXPECT_EQ(reloaded().ruby, 300);

    // While the store still refuses, the retry changes nothing and says nothing again.
    ASSERT_TRUE(tap("Canvas/popupTr/alert_panel/frame/ok_btn"));
    app.step_seconds(MurvaneManager::unsaved_retry_period + 1.0f);
    EXPECT_FALSE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(stored(), stored_before);

    failing->fail_saves = false;
    app.step_seconds(MurvaneManager::unsaved_retry_period + 1.0f);
    EXPECT_FALSE(lobby->dM->unsaved_changes());
    const PlayerData saved = reloaded();
    EXPECT_EQ(saved.ruby, 0);
    EXPECT_EQ(saved.gacha_cnt, 1);
    EXPECT_EQ(saved.gacha_numbers, std::vector<int>{5});
    EXPECT_EQ(std::accumulate(saved.chipset_cnt.begin(), saved.chipset_cnt.end(), 0) - copies_before, 3);
}

}  // namespace
}  // namespace chipstorm::lobby_test
