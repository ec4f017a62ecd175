// The lobby's frame once it is up: returning to it, tabs, currencies,
// pop-ups, the back key and the offline clock.

#include "battle/play_manager.hpp"
#include "data/text_format.hpp"
#include "lobby_scene.hpp"
#include "online/server_time.hpp"
#include "platform/core/device.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm::lobby_test {
namespace {

class Shell : public LobbyScene {
protected:
    void SetUp() override { start_in_lobby(); }
};

TEST_F(Shell, ReturningAfterAnAbandonedRunWritesNothing) {
    // The snapshot is the raw saved text. The rubies added next change only the record in memory,
    // so any save during the return would make the two texts differ.
    const auto before = stored();
    lobby->dM->myPlayerData.ruby += 5;
    lobby->show_main_panel(0);
    EXPECT_EQ(stored(), before);

    // A cleared run does save, with the loss streak reset.
    lobby->dM->myPlayerData.fail_cnt = 2;
    // With 2 the same call saves the whole record: the five rubies added above, unsaved until now,
    // reach the store along with fail_cnt back at 0.
    lobby->show_main_panel(2);
    PlayerData saved = engine::Json::parse(stored().value()).get<PlayerData>();
    EXPECT_EQ(saved.fail_cnt, 0);
    EXPECT_EQ(saved.ruby, lobby->dM->myPlayerData.ruby);
}

TEST_F(Shell, ReturningHidesPopUpsAndTheBattleWorld) {
    lobby->show_alert("x");
    lobby->show_quit_panel();
    set_shown(lobby->playWorldObj, true);
    lobby->show_main_panel(0);
    EXPECT_FALSE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
    EXPECT_FALSE(shown("playWorldObj"));
    EXPECT_TRUE(shown("Canvas/mainPanel"));
}

TEST_F(Shell, TabsShowOnePageHighlightItsButtonAndClick) {
    // Order matters: an entry's index is compared with the clicked target, and index 1, the lab,
    // has its own expected sound below.
    const char* tabs[] = {"shop", "lab", "home", "chipsets", "drones", "settings"};
    for (int target = 0; target < 6; ++target) {
        SCOPED_TRACE(tabs[target]);
        app.step_frames(3);  // past the effect channel's throttle
        audio.clear_events();
        ASSERT_TRUE(
            engine::click(app, std::string(root) + "/Canvas/mainPanel/bottom_bar/tab_" + tabs[target]));
        // All six pages are checked after each click, so a page left open by the previous tab
        // fails as surely as the new one not opening.
        for (int i = 0; i < 6; ++i) {
            const std::string page = std::string("Canvas/mainPanel/pages/page_") + tabs[i];
            EXPECT_EQ(shown(page), i == target) << page;
            if (i < 5) {
                EXPECT_EQ(shown(std::string("Canvas/mainPanel/bottom_bar/tab_") + tabs[i] + "/highlight"),
                          i == target);
            }
        }
        // The lab opens on its own sub-tab without the click.
        const auto expected = target == 1 ? std::vector<std::string>{} : std::vector<std::string>{"ui_click"};
        EXPECT_EQ(fx_clips(), expected);
    }
}

struct CurrencyCase {
    const char* name;
    bool ruby;
    int amount;
    const char* clip;  // "" for none
    // The label carries the signed change without separators, the amount the grouped new total:
    // +1234567 on 1000 datachips gives the label "+1234567" and the amount "1,235,567".
    const char* change_label;
    const char* amount_text;
};

class Currencies : public Shell, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(Currencies, ChangeSoundsLabelsAndRedraws) {
    const auto& c = GetParam();
    lobby->dM->myPlayerData.datachip = 1000;
    lobby->dM->myPlayerData.ruby = 10;
    app.step_frames(3);
    audio.clear_events();
    const auto before = stored();
    if (c.ruby) {
        lobby->change_ruby(c.amount);
    } else {
        lobby->change_datachip(c.amount);
    }
    const std::string bar = c.ruby ? "Canvas/mainPanel/top_bar/ruby" : "Canvas/mainPanel/top_bar/datachip";
    const auto clips = fx_clips();
    // An empty clip name stands for an empty list; a list holding one empty string would never
    // match silence.
    EXPECT_EQ(clips,
              std::string(c.clip).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.clip});
    EXPECT_TRUE(shown(bar + "_change"));
    EXPECT_EQ(text(bar + "_change"), c.change_label);
    EXPECT_EQ(text(bar + "/amount"), c.amount_text);
    EXPECT_EQ(stored(), before);  // callers save
    app.step_seconds(2.0f);
    EXPECT_FALSE(shown(bar + "_change")) << "the change label goes again";
    EXPECT_EQ(text(bar + "/amount"), c.amount_text);
}

// Zero is the border case: for rubies it sounds like a spend and for datachips it is silent, and
// its label is a bare "0" without a sign. Spending datachips is silent too.
INSTANTIATE_TEST_SUITE_P(Amounts, Currencies,
                         ::testing::Values(CurrencyCase{"ruby_zero", true, 0, "ruby_use", "0", "10"},
                                           CurrencyCase{"ruby_spend", true, -4, "ruby_use", "-4", "6"},
                                           CurrencyCase{"ruby_gain", true, 1, "ruby_get", "+1", "11"},
                                           CurrencyCase{"datachip_zero", false, 0, "", "0", "1,000"},
                                           CurrencyCase{"datachip_spend", false, -500, "", "-500", "500"},
                                           CurrencyCase{"datachip_gain", false, 1234567, "datachip_get",
                                                        "+1234567", "1,235,567"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, BackKeyOpensAndClosesTheQuitScreen) {
    app.press_back();
    EXPECT_TRUE(shown("Canvas/popupTr/quit_panel"));
    app.press_back();
    EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
    // The fixture's quit option only counts, so the test outlives a quit and can tell closing the
    // question from accepting it.
    EXPECT_EQ(quits, 0);

    const auto before = stored();
    app.press_back();
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/popupTr/quit_panel/frame/yes_btn"));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(stored(), before);  // nothing left to save
}

TEST_F(Shell, BackKeyClosesAnOpenScreenBeforeAskingToQuit) {
    lobby->show_charge_battery_panel();
    set_shown(lobby->newChipsetPanel, true);
    app.press_back();  // the charge screen comes first in the list
    EXPECT_FALSE(shown("Canvas/canvasTr/charge_battery_panel"));
    EXPECT_TRUE(shown("Canvas/canvasTr/new_chipset_panel"));
    app.press_back();
    EXPECT_FALSE(shown("Canvas/canvasTr/new_chipset_panel"));
    EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
}

TEST_F(Shell, BackKeyInARunStepsBackThroughTheBattleScreens) {
    struct Case {
        const char* name;
        // Pointers to members let one table name the panels before a manager is at hand; each is
        // applied to lobby with ->* in the loop.
        LobbyObj MurvaneManager::*open;  // nullptr: nothing open
        bool skip_motion_before;
        LobbyObj MurvaneManager::*shown_after;
        bool expect_shown;
        bool skip_motion_after;
    };
    // The detail case opens the chipset panel but watches the pause panel, to show the press was
    // spent on closing the detail and did not also pause. In the result case the panel stays up
    // and only skip_motion turns true.
    const Case cases[] = {
        {"give-up prompt closes", &MurvaneManager::playQuitPanel, false, &MurvaneManager::playQuitPanel,
         false, false},
        {"detail closes before pausing", &MurvaneManager::chipsetInformPlayPanel, false,
         &MurvaneManager::pausePanel, false, false},
        {"nothing open pauses", nullptr, false, &MurvaneManager::pausePanel, true, false},
        {"result motion is skipped first", &MurvaneManager::gameoverPanel, false,
         &MurvaneManager::gameoverPanel, true, true},
    };
    ASSERT_NE(lobby->pM.get(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lobby->show_main_panel(0);
        lobby->hide_main_panel();
        set_shown(lobby->playPanel, true);
        // The third case leaves the pause panel open; hidden here, it cannot be mistaken for the
        // outcome of the next one.
        for (auto* child : {&lobby->pausePanel, &lobby->gameoverPanel}) set_shown(*child, false);
        // These flags are set after the trip through the lobby, so whatever the return changes
        // cannot carry into the press.
        lobby->pM->play_flag = true;
        lobby->pM->skip_motion = c.skip_motion_before;
        if (c.open) set_shown(lobby->*c.open, true);

        app.press_back();

        EXPECT_EQ(is_shown(lobby->*c.shown_after), c.expect_shown);
        EXPECT_EQ(lobby->pM->skip_motion, c.skip_motion_after);
        EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
        // Where the opened panel is also the watched one, the check above has already judged it,
        // and the result panel is even meant to stay. Only the detail case gets here.
        if (c.open && c.open != c.shown_after) {
            EXPECT_FALSE(is_shown(lobby->*c.open));
        }
    }
}

TEST_F(Shell, PopUpsShowTheirTexts) {
    app.step_frames(3);
    audio.clear_events();
    const std::string shortage = texts().ui_script[3];
    lobby->show_alert(shortage);
    EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(text("Canvas/popupTr/alert_panel/1/0"), shortage);
    EXPECT_EQ(fx_clips(), std::vector<std::string>{"click_positive"});
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/popupTr/alert_panel/frame/ok_btn"));
    EXPECT_FALSE(shown("Canvas/popupTr/alert_panel"));

    lobby->show_info("Title", "Body");
    EXPECT_EQ(text("Canvas/popupTr/info_panel/frame/title"), "Title");
    EXPECT_EQ(text("Canvas/popupTr/info_panel/frame/content"), "Body");
}

TEST_F(Shell, BattleAlertGoesAgainAndANewOneRestartsItsWait) {
    set_shown(lobby->playPanel, true);
    lobby->show_alert_play("first");
    EXPECT_TRUE(shown("Canvas/playPanel/alert_inplay_panel"));
    EXPECT_EQ(text("Canvas/playPanel/alert_inplay_panel/text"), "first");
    // Call the wait W: the first message starts at 0 and the second at 0.75 W. At 1.5 W the first
    // would be long gone, but the second has used only 0.75 W. The pause adds nothing, and 0.5 W
    // more brings it to 1.25 W, past its end.
    app.step_seconds(MurvaneManager::alert_banner_seconds * 0.75f);
    lobby->show_alert_play("second");
    app.step_seconds(MurvaneManager::alert_banner_seconds * 0.75f);
    EXPECT_TRUE(shown("Canvas/playPanel/alert_inplay_panel")) << "the second message has its own time";
    EXPECT_EQ(text("Canvas/playPanel/alert_inplay_panel/text"), "second");
    // A paused game holds it.
    app.time().set_time_scale(0.0f);
    // A whole wait passes in frames while the game's time stands still, so a timer on real time
    // would close the banner here.
    app.step_seconds(MurvaneManager::alert_banner_seconds);
    EXPECT_TRUE(shown("Canvas/playPanel/alert_inplay_panel"));
    app.time().set_time_scale(1.0f);
    app.step_seconds(MurvaneManager::alert_banner_seconds * 0.5f);
    EXPECT_FALSE(shown("Canvas/playPanel/alert_inplay_panel"));
}

TEST_F(Shell, BattleTitleNamesTheChapter) {
    // The stored chapter counts from 0 and the title from 1: 2 gives "3" in the title but entry 2
    // of the subtitles.
    lobby->dM->myPlayerData.current_chapter = 2;
    set_shown(lobby->playPanel, true);
    lobby->show_title_play();
    EXPECT_TRUE(shown("Canvas/playPanel/title_inplay_panel"));
    EXPECT_EQ(text("Canvas/playPanel/title_inplay_panel/title"), format_text(texts().ui_script[0], {"3"}));
    EXPECT_EQ(text("Canvas/playPanel/title_inplay_panel/subtitle"), texts().chapter_title[2]);

    // It announces and goes; a paused game holds it.
    app.time().set_time_scale(0.0f);
    app.step_seconds(MurvaneManager::title_banner_seconds + 1.0f);
    EXPECT_TRUE(shown("Canvas/playPanel/title_inplay_panel"));
    app.time().set_time_scale(1.0f);
    // The pause began before any of the wait had run, so the full wait is still due afterwards; a
    // tenth of a second carries it past the end.
    app.step_seconds(MurvaneManager::title_banner_seconds + 0.1f);
    EXPECT_FALSE(shown("Canvas/playPanel/title_inplay_panel"));
}

TEST_F(Shell, OfflineClockShowsPlaceholderTimes) {
    lobby->serverTime->offlineFlag = true;
    lobby->dM->myPlayerData.battery = 20;
    set_shown(lobby->dailyRewardPanel, true);
    app.step_seconds(0.6f);
    EXPECT_EQ(text("Canvas/canvasTr/daily_reward_panel/daily_init_time"),
              format_text(texts().ui_script[15], {"??:??:??"}));
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/battery_time"), "offline");
}

TEST_F(Shell, DailyCountdownRunsToMidnight) {
    // Midnight is 2 hours 44 minutes 30 seconds after 21:15:30, hence 02:44:30 below.
    lobby->serverTime->Now = make_date_time(2026, 5, 1, 21, 15, 30);
    lobby->serverTime->offlineFlag = false;
    set_shown(lobby->dailyRewardPanel, true);
    // Called directly with no frame stepped in between, so the clock still reads exactly the time
    // set above.
    lobby->update_daily_countdown();
    EXPECT_EQ(text("Canvas/canvasTr/daily_reward_panel/daily_init_time"),
              format_text(texts().ui_script[15], {"02:44:30"}));
}

TEST_F(Shell, OfferCountdownFillsEveryBannerText) {
    using namespace std::chrono_literals;
    const DateTime now = make_date_time(2026, 5, 1, 21, 15, 30);
    lobby->serverTime->Now = now;
    lobby->serverTime->offlineFlag = false;
    // Ends 2 minutes 5 seconds after now, so both texts read 02:05. The refresh shows the banner
    // for an offer still running, and the countdown call then fills its texts.
    lobby->dM->myPlayerData.expire_garilla_price_time = "2026/05/01 21:17:35";
    lobby->refresh_chapter_banner();
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_home/offer_banner"));
    lobby->update_offer_countdown();
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_home/offer_banner/gp_time"), "02:05");
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_home/offer_banner/gp_time2"),
              texts().ui2_script[61] + "<color=yellow>02:05</color>");
}

TEST_F(Shell, TheGrowthFundBannerCarriesNoCountdown) {
    // Past chapter 2 with nothing claimed and no limited-price offer running.
    for (int c = 0; c < 3; ++c) lobby->dM->myPlayerData.chapter_opened[static_cast<std::size_t>(c)] = 9;
    lobby->serverTime->offlineFlag = false;
    lobby->refresh_chapter_banner();
    app.step_seconds(1.5f);  // the lobby's timer ticks
    const std::string banner = "Canvas/mainPanel/pages/page_home/gp_banner";
    ASSERT_TRUE(shown(banner));
    EXPECT_FALSE(shown("Canvas/mainPanel/pages/page_home/offer_banner"));
    // A countdown is written with a colon, as in 02:05, so any colon in the banner's texts gives
    // one away.
    for (const auto* words :
         app.find(std::string(root) + "/" + banner)->get_components_in_children<engine::Text>(false))
        EXPECT_EQ(words->text().find(':'), std::string::npos) << "a countdown of no offer: " << words->text();
}

struct RevealCase {
    const char* name;
    int type;  // 0 chipset, 1 drone
    const char* icon;
    const char* kind;
};

class NewItemReveal : public Shell, public ::testing::WithParamInterface<RevealCase> {};

// Once the reveal has played, the new item's icon lies on its card (not under it) and the
// card carries its kind label.
TEST_P(NewItemReveal, ShowsTheIconOnItsCard) {
    const RevealCase& c = GetParam();
    // The two numbers differ, so a reveal that took the wrong one would show chipset_2 or drone_3
    // and fail on the icon.
    lobby->new_chipset = 3;
    lobby->new_drone = 2;
    lobby->show_new_chipset_drone(c.type);
    app.step_seconds(3.0f);
    const std::string frame = "Canvas/canvasTr/new_chipset_panel/frame/";
    for (const char* part : {"card", "icon", "heading", "name", "content", "close_btn", "card/kind"})
        EXPECT_TRUE(shown(frame + part)) << part;
    auto* icon = app.find(std::string(root) + "/" + frame + "icon");
    auto* card = app.find(std::string(root) + "/" + frame + "card");
    ASSERT_TRUE(icon && card);
    EXPECT_GT(icon->sibling_index(), card->sibling_index()) << "drawn after its card";
    EXPECT_EQ(icon->get_component<engine::Image>()->sprite(), c.icon);
    EXPECT_EQ(text(frame + "card/kind"), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewItemReveal,
                         ::testing::Values(RevealCase{"chipset", 0, "chipsets/chipset_3", "CHIPSET"},
                                           RevealCase{"drone", 1, "robot/drone_2", "DRONE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reports Android whatever machine runs the test, so the phone branch can be reached on a desktop.
class Phone : public engine::Device {
public:
    [[nodiscard]] engine::DevicePlatform platform() const override { return engine::DevicePlatform::android; }
};

// Closing the first drone's reveal offers the store's review where a phone has that flow; the
// desktop has none to offer, so the player sees no pop-up (Rate Us in the settings stays).
TEST_F(Shell, TheFirstDroneRevealOffersAReviewOnlyWhereThereIsOne) {
    const struct {
        const char* name;
        bool phone;
    } cases[] = {{"desktop", false}, {"phone", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The service stays with the scene once set, and both cases share one scene, so the
        // desktop case has to run first.
        if (c.phone) app.scene().set_service<engine::Device>(std::make_shared<Phone>());
        lobby->dM->myPlayerData.did_review = false;
        // Number 0 is the first drone, the one whose reveal leads to the review offer.
        lobby->new_drone = 0;
        lobby->show_new_chipset_drone(1);
        app.step_seconds(3.0f);
        ASSERT_TRUE(
            engine::click(app, std::string(root) + "/Canvas/canvasTr/new_chipset_panel/frame/close_btn"));
        app.step_frames(2);
        EXPECT_FALSE(shown("Canvas/popupTr/alert_panel")) << text("Canvas/popupTr/alert_panel/1/0");
        // The flag is the trace the offer leaves: it turns true on the phone and stays false on
        // the desktop, while the alert stays hidden on both.
        EXPECT_EQ(lobby->dM->myPlayerData.did_review, c.phone) << "the review flow was asked for";
        // Hides an alert that a failed expectation above let through, so it cannot fail the next
        // case too.
        set_shown(lobby->alertPanel, false);
    }
}

}  // namespace
}  // namespace chipstorm::lobby_test
