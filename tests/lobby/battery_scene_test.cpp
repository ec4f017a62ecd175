// The battery in the real game scene: the catch-up at start-up, one tick of
// the lobby timer, and a charge through the top bar, the charge screen and the
// house advertisement of the desktop.

#include <chrono>

#include "data/text_format.hpp"
#include "lobby/lobby_scene.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "online/house_ad_service.hpp"
#include "online/server_time.hpp"

namespace chipstorm::lobby_test {
namespace {

using namespace std::chrono_literals;

// Runs the battery through the real lobby scene, from a seeded player record to the top bar, the
// charge screen and the saved data. Each test calls start_with first, since record() reaches
// through the lobby to the live player data. The tests then step the app or click, and compare
// that record with the texts on screen.
class BatteryScene : public LobbyScene {
protected:
    void start_with(int m_battery, DateTime m_target) {
        PlayerData record;
        record.tut_state = 1;
        record.battery = m_battery;
        record.target_battery_charge_time = format_date_time(m_target);
        // Seeding comes before start() so that the start-up catch-up works on this battery and
        // target.
        seed(record);
        start();
    }
    PlayerData& record() { return lobby->dM->myPlayerData; }
    std::string panel_path(const std::string& m_part) {
        return std::string(root) + "/Canvas/canvasTr/charge_battery_panel/frame/" + m_part;
    }
};

TEST_F(BatteryScene, StartUpCreditsThePointsMissedWhileAway) {
    start_with(30, ServerTime::system_local_now() - 20min);
    EXPECT_EQ(record().battery, 34);  // 20 / 6 -> 3, plus the due point
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/battery/amount"), "34/50");
}

TEST_F(BatteryScene, OneTimerTickCreditsThreeCappedAndSchedulesTheNext) {
    start_with(50, ServerTime::system_local_now());
    lobby->serverTime->set_enabled(false);  // hold the clock still
    // The stored target and the expected one both come from this reading. With a running clock the
    // tick could see a later second, and the exact string comparison would fail.
    const DateTime now = lobby->serverTime->Now;
    record().battery = 48;
    record().target_battery_charge_time = format_date_time(now - 13min);
    app.step_seconds(0.5f);
    // 13 minutes late gives 13 / 6 -> 2 plus the due point, so 48 + 3 = 51 is cut to 50.
    EXPECT_EQ(record().battery, 50);
    // The next target counts from now, not from the old target, which would give now - 7min.
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 6min));
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/battery/amount"), "50/50");
    EXPECT_FALSE(shown("Canvas/mainPanel/top_bar/battery_time"));
}

TEST_F(BatteryScene, TopBarOpensTheScreenAndTheHouseAdPaysTwenty) {
    // A target still ahead leaves no point due at start-up, so the later rise from 30 to 50 is the
    // ad's.
    start_with(30, ServerTime::system_local_now() + 3min);
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/top_bar/battery/plus"));
    ASSERT_TRUE(shown("Canvas/canvasTr/charge_battery_panel"));
    app.step_seconds(HouseAdService::load_seconds + 0.1f);

    ASSERT_TRUE(engine::click(app, panel_path("ads_row/ads_btn")));
    EXPECT_TRUE(shown("Canvas/house_ad"));
    EXPECT_EQ(text("Canvas/house_ad/timer/countdown"), "5");
    EXPECT_EQ(text("Canvas/house_ad/sponsor"), texts().ui3_obj[40]);
    // Opening the ad pays nothing yet; the points come after its show time has run out.
    EXPECT_EQ(record().battery, 30);

    app.step_seconds(HouseAdService::show_seconds + 0.1f);
    EXPECT_FALSE(shown("Canvas/house_ad"));
    EXPECT_EQ(record().battery, 50);
    EXPECT_EQ(record().daily_recharge_cnt, 1);
    EXPECT_EQ(text("Canvas/canvasTr/charge_battery_panel/frame/ads_row/cnt_text"),
              format_text(texts().ui2_script[48], {"1"}));
    EXPECT_NE(stored().value_or("").find("\"daily_recharge_cnt\":1"), std::string::npos);
}

}  // namespace
}  // namespace chipstorm::lobby_test
