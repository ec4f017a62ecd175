// The back key on the real lobby, with each screen opened the way a player opens
// it: the topmost pop-up closes first and the quit question waits until nothing
// is open; an advertisement or a spinning roulette keeps the key to itself.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "battle/play_manager.hpp"
#include "lobby/lobby_scene.hpp"
#include "lobby/loop_bot.hpp"
#include "online/house_ad_service.hpp"
#include "online/server_time.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

using namespace std::chrono_literals;

const std::string quit = "Canvas/popupTr/quit_panel";
const std::string charge = "Canvas/canvasTr/charge_battery_panel";

class BackKey : public LobbyScene {
protected:
    BackKey() { app.input().set_screen_size({1080, 1920}); }
    void start_with(const std::function<void(PlayerData&)>& m_seed) {
        PlayerData record;
        record.tut_state = 1;
        if (m_seed) m_seed(record);
        seed(record);
        start();
    }
    void tap(const std::string& m_path) {
        ASSERT_TRUE(engine::click(app, std::string(root) + "/" + m_path)) << m_path;
        app.step_frames(2);
    }
    void back() {
        app.press_back();
        app.step_frames(2);
    }
    PlayerData stored_record() { return engine::Json::parse(stored().value_or("{}")).get<PlayerData>(); }
};

struct LobbyCase {
    const char* name;
    std::function<void(PlayerData&)> seed;
    std::vector<std::string> taps;              // what the player taps to open it
    std::function<void(MurvaneManager&)> call;  // or what opens it without a tap
    const char* open_screen;                    // shown after opening, closed by the first press
    const char* stays_screen;                   // "" or a screen under it that the first press leaves
};

class BackKeyCloses : public BackKey, public ::testing::WithParamInterface<LobbyCase> {};

TEST_P(BackKeyCloses, TheTopmostScreenBeforeAskingToQuit) {
    const LobbyCase& c = GetParam();
    start_with(c.seed);
    for (const auto& path : c.taps) tap(path);
    if (c.call) c.call(*lobby);
    ASSERT_TRUE(shown(c.open_screen));
    const std::string stays = c.stays_screen;
    if (!stays.empty()) ASSERT_TRUE(shown(stays));

    back();
    EXPECT_FALSE(shown(c.open_screen));
    EXPECT_FALSE(shown(quit));
    if (!stays.empty()) {
        EXPECT_TRUE(shown(stays));
        back();
        EXPECT_FALSE(shown(stays));
        EXPECT_FALSE(shown(quit));
    }
    // With everything closed the key asks to quit.
    back();
    EXPECT_TRUE(shown(quit));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyCloses,
    ::testing::Values(
        LobbyCase{"box_odds_info",
                  nullptr,
                  {"Canvas/mainPanel/bottom_bar/tab_shop", "Canvas/mainPanel/pages/page_shop/odds_btn"},
                  nullptr,
                  "Canvas/popupTr/info_panel",
                  ""},
        LobbyCase{
            "ruby_shortage_alert",
            [](PlayerData& r) { r.ruby = 10; },
            {"Canvas/mainPanel/bottom_bar/tab_shop", "Canvas/mainPanel/pages/page_shop/chipset_card/one_btn"},
            nullptr,
            "Canvas/popupTr/alert_panel",
            ""},
        LobbyCase{"battery_alert_over_the_charge_screen",
                  [](PlayerData& r) {
                      r.battery = 0;
                      r.target_battery_charge_time = format_date_time(ServerTime::system_local_now() + 3min);
                  },
                  {"Canvas/mainPanel/pages/page_home/play_btn"},
                  nullptr,
                  "Canvas/popupTr/alert_panel",
                  "Canvas/canvasTr/charge_battery_panel"},
        LobbyCase{"stat_banner",
                  nullptr,
                  {"Canvas/mainPanel/bottom_bar/tab_lab", "Canvas/mainPanel/pages/page_lab/board/stat_0"},
                  nullptr,
                  "Canvas/mainPanel/pages/page_lab/board/banner",
                  ""},
        LobbyCase{"resume_offer",
                  [](PlayerData& r) {
                      r.player1_data.current_wave = 3;
                      r.player1_data.current_chapter = 0;
                  },
                  {},
                  nullptr,
                  "Canvas/canvasTr/load_confirm_panel",
                  ""},
        // Opened by a sign-in that finds a server copy.
        LobbyCase{"server_copy_question",
                  nullptr,
                  {},
                  [](MurvaneManager& m) { m.loaded_server_data(true); },
                  "Canvas/canvasTr/server_load_confirm_panel",
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Backing out of the resume offer leaves the run to be resumed at the next start.
TEST_F(BackKey, TheResumeOfferKeepsTheRun) {
    start_with([](PlayerData& r) {
        r.player1_data.current_wave = 3;
        r.player1_data.current_chapter = 0;
    });
    ASSERT_TRUE(shown("Canvas/canvasTr/load_confirm_panel"));
    back();
    EXPECT_FALSE(lobby->pM->play_flag);
    EXPECT_EQ(lobby->dM->myPlayerData.player1_data.current_wave, 3);
    EXPECT_EQ(stored_record().player1_data.current_wave, 3);
}

TEST_F(BackKey, WaitsWhileTheHouseAdPlaysInTheLobby) {
    start_with(nullptr);
    const int battery = lobby->dM->myPlayerData.battery;
    tap("Canvas/mainPanel/top_bar/battery/plus");
    app.step_seconds(HouseAdService::load_seconds + 0.1f);
    tap(charge + "/frame/ads_row/ads_btn");
    ASSERT_TRUE(shown("Canvas/house_ad"));
    back();
    EXPECT_TRUE(shown("Canvas/house_ad"));
    EXPECT_TRUE(shown(charge));
    EXPECT_FALSE(shown(quit));
    app.step_seconds(HouseAdService::show_seconds + 0.1f);
    EXPECT_EQ(lobby->dM->myPlayerData.battery, battery + 20);  // the advertisement still pays
}

TEST_F(BackKey, WaitsWhileTheRouletteSpins) {
    start_with([](PlayerData& r) { r.datachip = 100000; });
    tap("Canvas/mainPanel/bottom_bar/tab_lab");
    tap("Canvas/mainPanel/pages/page_lab/buy_btn");
    ASSERT_TRUE(shown("Canvas/canvasTr/stat_block_panel"));
    back();
    EXPECT_FALSE(shown(quit));
    app.step_seconds(5.0f);
    ASSERT_TRUE(shown("Canvas/canvasTr/stat_result_panel"));
    back();
    EXPECT_FALSE(shown("Canvas/canvasTr/stat_result_panel"));
    EXPECT_FALSE(shown(quit));
}

// At the revival offer with no rubies: the refusal closes first, and a revival
// advertisement being watched is not given up by the key.
TEST_F(BackKey, AtTheRevivalOfferClosesTheRefusalAndSparesTheAdvertisement) {
    start_with([](PlayerData& r) {
        r.chapter_opened[6] = 30;
        r.ruby = 0;
    });
    LoopBotPolicy stand;
    stand.steer = false;
    LoopBot bot(app.scene(), stand);
    bool offered = false;
    for (int f = 0; f < 900 * 60 && !offered; ++f) {
        bot.begin_frame(app.input());
        app.step_frames(1, 1.0f / 60.0f);
        offered = shown("Canvas/playPanel/revive_panel");
    }
    ASSERT_TRUE(offered);
    app.step_seconds(HouseAdService::load_seconds + 0.1f);

    tap("Canvas/playPanel/revive_panel/frame/ruby_btn");
    ASSERT_TRUE(shown("Canvas/popupTr/alert_panel"));
    back();
    EXPECT_FALSE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_TRUE(shown("Canvas/playPanel/revive_panel"));
    EXPECT_FALSE(shown("Canvas/playPanel/gameover_result_panel"));

    tap("Canvas/playPanel/revive_panel/frame/ads_btn");
    ASSERT_TRUE(shown("Canvas/house_ad"));
    back();
    EXPECT_TRUE(shown("Canvas/house_ad"));
    EXPECT_FALSE(shown("Canvas/playPanel/gameover_result_panel"));
    app.step_seconds(HouseAdService::show_seconds + 0.1f);
    EXPECT_TRUE(lobby->pM->play_flag);  // revived by the advertisement
    EXPECT_FALSE(shown("Canvas/playPanel/revive_panel"));
}

struct AwayCase {
    const char* name;
    std::function<void(engine::HeadlessApp&)> act;
};

class AtALevelUp : public StandingBotScene, public ::testing::WithParamInterface<AwayCase> {};

// The level-up offer already holds the battle and lies over the pause screen: neither the
// back key nor going to the background opens that screen unseen beneath it, so taking the
// offer plays on with nothing left over the field.
TEST_P(AtALevelUp, NoPauseScreenOpensBeneathTheOffer) {
    PlayerData record;
    record.tut_state = 1;
    ASSERT_NO_FATAL_FAILURE(start_run(record));
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().levelup_shown(); }, 120));
    GetParam().act(app);
    app.step_frames(2);
    EXPECT_TRUE(play().levelup_shown());
    EXPECT_FALSE(play().pause_shown());
    EXPECT_FALSE(shown("Canvas/playPanel/pause_panel"));

    play().levelup_select_event(0);
    app.step_frames(2);
    if (!play().levelup_shown()) {  // a second level-up may follow at once
        EXPECT_FALSE(play().pause_flag);
        EXPECT_FALSE(shown("Canvas/playPanel/pause_panel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AtALevelUp,
                         ::testing::Values(AwayCase{"back_key",
                                                    [](engine::HeadlessApp& a) { a.press_back(); }},
                                           AwayCase{"background",
                                                    [](engine::HeadlessApp& a) {
                                                        a.pause_app();
                                                        a.step_frames(1);
                                                        a.resume_app();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::lobby_test
