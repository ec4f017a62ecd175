// The battery through the lobby manager: the half-second refill step, the
// catch-up at start, spending and adding, and the charge screen's ruby and
// advertisement charges, driven by clicks on the real screen prefab.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "data/data_manager.hpp"
#include "data/data_test_util.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/server_time.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_harness.hpp"

namespace chipstorm {
namespace {

using namespace std::chrono_literals;

// An advertising service that is always ready and pays when the test says so.
class ReadyAdService : public RewardedAdService {
public:
    void initialize(std::string_view, std::string_view) override {}
    void set_listener(Listener m_listener) override { listener = std::move(m_listener); }
    void load(std::string_view) override {}
    // Never the reason for a refusal, so when no advertisement is shown the lobby decided it.
    [[nodiscard]] bool is_ready(std::string_view) const override { return true; }
    void show(std::string_view) override { ++shows; }
    // Plays the end of a watched advertisement: the reward first, then the closing. It needs a
    // listener, so set_listener must have been called before.
    void pay() {
        listener.reward_received();
        listener.hidden();
    }
    Listener listener;
    int shows = 0;
};

// A small lobby built by hand: a record over a store that can fail, a clock the test sets, the
// charge screen from its prefab and the lobby manager wired to them. Tests set the record and the
// time, call the lobby or click, then read the record, the texts and the stored save.
class BatteryLobby : public ::testing::Test {
protected:
    BatteryLobby() {
        auto store = std::make_unique<test::FlakyStore>();
        // Taken before the move, since DataManager owns the store from then on; the pointer holds
        // as long as data does.
        flaky = store.get();
        data = std::make_shared<DataManager>(app.resources(), std::move(store));
        data->LoadStaticData();
        app.scene().set_service(data);

        auto& clock_obj = app.scene().create_object("ServerTime");
        clock = &clock_obj.add_component<ServerTime>();
        // A fixed noon stands in for the device's clock, so no result depends on when the tests
        // run.
        clock->device_now = [] { return make_date_time(2026, 3, 14, 12, 0, 0); };
        clock->set_enabled(false);  // the tests move the clock themselves

        auto& canvas = app.scene().create_object("Canvas");
        canvas.add_component<engine::Canvas>();
        top_battery = &add_text(canvas, "top_battery_text");
        countdown = &add_text(canvas, "top_battery_time_text");
        auto& alert = app.scene().create_object("alertPanel", &canvas);
        add_text(alert, "title");
        add_text(alert, "message");
        alert.set_active(false);
        auto made = prefabs.instantiate(app.scene(), "lobby/charge_battery", &canvas);
        EXPECT_TRUE(made) << made.error().text();
        made.object()->set_active(false);

        auto& ads_obj = app.scene().create_object("ApplovinOrloManager");
        ads = &ads_obj.add_component<ApplovinOrloManager>();
        ads->service = service;

        // Inactive: the lobby's own start-up stays out of these tests.
        auto& lobby_obj = app.scene().create_object("MurvaneManager");
        lobby_obj.set_active(false);
        lobby = &lobby_obj.add_component<MurvaneManager>();
        lobby->dM = data.get();
        lobby->serverTime = clock->handle_as<ServerTime>();
        lobby->top_battery_text = top_battery->handle_as<engine::Text>();
        lobby->top_battery_time_text = countdown->handle_as<engine::Text>();
        lobby->alertPanel = alert.handle();
        lobby->chargeBatteryPanel =
            made.object()->get_component<ChargeBatteryPanel>()->handle_as<ChargeBatteryPanel>();
        lobby->applovinM = ads->handle_as<ApplovinOrloManager>();
        lobby->init_battery();
        app.step_frames(1);
        set_now(make_date_time(2026, 3, 14, 12, 0, 0));
    }

    engine::Text& add_text(engine::GameObject& m_parent, const char* m_name) {
        return app.scene().create_object(m_name, &m_parent).add_component<engine::Text>();
    }
    // Sets both the test's own now and the clock's, so expectations can be written relative to
    // now. Calls add up: set_now(now + 1min) moves on from the last time set. Leaving out the
    // second argument puts the clock online again.
    void set_now(DateTime m_now, bool m_offline = false) {
        now = m_now;
        clock->Now = m_now;
        clock->offlineFlag = m_offline;
    }
    PlayerData& record() { return data->myPlayerData; }
    ChargeBatteryPanel& panel() { return *lobby->chargeBatteryPanel.get(); }
    [[nodiscard]] bool countdown_shown() const { return countdown->game_object().active_self(); }
    // Every text of the alert screen, so the test does not depend on which child holds the message.
    std::string alert_text() {
        std::string all;
        for (auto* t : lobby->alertPanel.get()->get_components_in_children<engine::Text>(true))
            all += t->text();
        return all;
    }
    const std::string& ui_script(int i) {
        return data->uILanguageData.ui_script.at(static_cast<std::size_t>(i));
    }
    const std::string& ui2_obj(int i) { return data->uILanguageData.ui2_obj.at(static_cast<std::size_t>(i)); }
    const std::string& ui2_script(int i) {
        return data->uILanguageData.ui2_script.at(static_cast<std::size_t>(i));
    }
    // What was really saved, as opposed to record(), which is the copy in memory; empty if nothing
    // was stored yet.
    std::string stored_record() {
        return data->save_store().load(std::string(DataManager::save_key)).value_or("");
    }
    // The path goes by object names below the panel's frame, for instance ruby_row/ruby_btn. Tests
    // wrap the result in ASSERT_TRUE, so a click that fails ends the test there and not at a
    // later, puzzling value.
    engine::UiResult click(const std::string& m_part) {
        return engine::click(app, "Canvas/charge_battery_panel/frame/" + m_part);
    }

    test::FlakyStore* flaky = nullptr;  // the record's store; its writes can be made to fail
    // Members are built in the order they are declared: prefabs takes the registry and the app's
    // resources, so both must stand before it.
    engine::HeadlessApp app;
    engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        register_battery_components(r);
        return r;
    }();
    engine::PrefabLibrary prefabs{registry, app.resources()};
    std::shared_ptr<DataManager> data;
    std::shared_ptr<ReadyAdService> service = std::make_shared<ReadyAdService>();
    ServerTime* clock = nullptr;
    engine::Text* top_battery = nullptr;
    engine::Text* countdown = nullptr;
    ApplovinOrloManager* ads = nullptr;
    MurvaneManager* lobby = nullptr;
    DateTime now;
};

TEST_F(BatteryLobby, TimerStepRefillsBelowTheCapAgainstTheClock) {
    struct Case {
        const char* name;
        int battery;
        std::string target;  // relative to now unless empty
        std::chrono::seconds target_from_now;
        bool offline;
        int expected;
        const char* countdown;  // nullptr: hidden
        bool target_moves;
    };
    // Each whole six minutes past the target gives a point, and reaching the target gives one
    // itself: 13 minutes late is 2 + 1, so 40 becomes 43, and 48 would become 51 but stops at the
    // cap of 50. With no target stored the battery fills to the cap. Offline, the same 13 minutes
    // give nothing and the target stays.
    const Case cases[] = {
        {"48, due 13 minutes ago", 48, "t", -13min, false, 50, nullptr, true},
        {"40, due 13 minutes ago", 40, "t", -13min, false, 43, "", true},
        {"40, due in 2:05", 40, "t", 2min + 5s, false, 40, "02 : 05", false},
        {"above the cap pauses", 55, "t", -13min, false, 55, nullptr, false},
        {"no schedule is due at once", 40, "", 0s, false, 50, nullptr, true},
        {"offline credits nothing", 40, "t", -13min, true, 40, "offline", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_now(now, c.offline);
        record().battery = c.battery;
        record().target_battery_charge_time =
            c.target.empty() ? "" : format_date_time(now + c.target_from_now);
        const std::string before = record().target_battery_charge_time;
        // Cleared so that text left by the previous case cannot pass. The case that ends at 43
        // expects it still empty, since a step that credits points shows the countdown but does
        // not write it.
        countdown->set_text("");

        lobby->update_battery_countdown();

        EXPECT_EQ(record().battery, c.expected);
        if (c.battery >= 50 && !c.offline) {  // at the cap the step does nothing at all
            EXPECT_EQ(record().target_battery_charge_time, before);
            continue;
        }
        EXPECT_EQ(top_battery->text(), std::to_string(c.expected) + "/50");
        // After a credit the next point is due six minutes from now, not from the old target, so
        // the odd minute of the 13 is not carried over.
        if (c.target_moves)
            EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 6min));
        else
            EXPECT_EQ(record().target_battery_charge_time, before);
        if (c.countdown) {
            EXPECT_TRUE(countdown_shown());
            EXPECT_EQ(countdown->text(), c.countdown);
        } else if (!c.offline) {
            EXPECT_FALSE(countdown_shown());
        }
    }
}

// Spending offline has to stamp a refill target from the device's clock. Had the earliest date
// been used instead, the first confirmed time would look like years of waiting and fill the
// battery.
TEST_F(BatteryLobby, SpendingBeforeTheClockEverAnsweredGrantsNothingWhenItDoes) {
    record().battery = 50;
    record().target_battery_charge_time = format_date_time(now - 3h);  // long stale
    // A copy for the lambda below, because set_now changes the member now.
    const DateTime real_now = now;
    clock->device_now = [real_now] { return real_now - 2min; };  // a device a little behind
    set_now(earliest_date_time(), true);
    lobby->change_battery(-10);
    EXPECT_EQ(record().battery, 40);
    // The device shows 11:58, so the target is 12:04, four minutes after the real noon.
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(real_now + 4min))
        << "device clock stands in";

    set_now(real_now);  // the first confirmed time
    // The target from the device's clock is replaced at the first confirmed time: noon moves it
    // from 12:04 to 12:06, and no point is given until then.
    lobby->update_battery_countdown();
    EXPECT_EQ(record().battery, 40);
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 6min));
    set_now(now + 6min);
    lobby->update_battery_countdown();
    EXPECT_EQ(record().battery, 41);
}

TEST_F(BatteryLobby, CatchUpCreditsTheTimeAwayOnceAndTheTimerWaitsSixMinutes) {
    record().battery = 30;
    record().target_battery_charge_time = format_date_time(now - 20min);
    set_now(now, true);
    // Offline the catch-up must leave the target untouched as well, or the next call could not
    // credit these 20 minutes.
    lobby->checkBatteryData();
    EXPECT_EQ(record().battery, 30) << "nothing while offline";
    EXPECT_EQ(countdown->text(), "offline");

    set_now(now);
    lobby->checkBatteryData();
    EXPECT_EQ(record().battery, 34);  // 20 / 6 -> 3, plus the due point
    // The catch-up also set a new target six minutes ahead, so the timer finds nothing due and the
    // same time is not paid twice.
    lobby->update_battery_countdown();
    EXPECT_EQ(record().battery, 34);
    EXPECT_EQ(countdown->text(), "06 : 00");

    set_now(now + 5min + 59s);
    lobby->update_battery_countdown();
    EXPECT_EQ(record().battery, 34);
    set_now(now + 1s);
    lobby->update_battery_countdown();
    EXPECT_EQ(record().battery, 35);

    record().battery = 55;
    record().target_battery_charge_time = format_date_time(now - 3h);
    lobby->checkBatteryData();
    EXPECT_EQ(record().battery, 55) << "no catch-up above the cap";
}

// A target is pending only while it lies ahead of the clock; one in the past is stale and is
// replaced when the battery drops below the cap.
TEST_F(BatteryLobby, SpendingBelowTheCapStartsTheRefillOnlyWhenNoneIsPending) {
    record().battery = 50;
    record().target_battery_charge_time = format_date_time(now - 3h);  // stale
    lobby->change_battery(-10);
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 6min));

    set_now(now + 1min);
    lobby->change_battery(-10);
    EXPECT_EQ(record().battery, 30);
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 5min))
        << "the pending target stays";

    // A charge lifts it over the cap and a run brings it back before the pending target.
    lobby->change_battery(30);
    EXPECT_EQ(record().battery, 60);
    lobby->change_battery(-20);
    // 60 - 20 is 40, below the cap again, and the target of 12:06 is still ahead, so the refill
    // goes on where it was.
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 5min));

    record().battery = 45;
    lobby->change_battery(30);
    EXPECT_EQ(top_battery->text(), "75/50");
    EXPECT_FALSE(countdown_shown());
    set_now(now + 10min);
    // 75 - 26 is 49, one below the cap. The time is now 12:11 and the target of 12:06 passed while
    // the battery was above the cap, so a new one at 12:17 is needed; the old one would credit
    // time for which no refill was running.
    lobby->change_battery(-26);
    EXPECT_EQ(record().target_battery_charge_time, format_date_time(now + 6min));
    EXPECT_TRUE(countdown_shown());
}

TEST_F(BatteryLobby, RubyChargePriceStepsAndRefusal) {
    const int base = data->gameInform.value().charge_battery30_price;
    ASSERT_GT(base, 0);
    record().battery = 10;
    record().ruby = base * 10;
    lobby->show_charge_battery_panel();
    int rubies = record().ruby;
    for (int charge = 0; charge < 4; ++charge) {
        // The price rises by the base after every third charge: charges 0 to 2 cost the base and
        // charge 3 costs twice that, five times the base in all, which the ten times base given
        // above covers.
        const int price = base * (charge / 3 + 1);
        EXPECT_EQ(panel().ruby_price_text->text(), "X " + std::to_string(price)) << charge;
        ASSERT_TRUE(click("ruby_row/ruby_btn"));
        rubies -= price;
        EXPECT_EQ(record().ruby, rubies) << charge;
    }
    EXPECT_EQ(record().battery, 10 + 4 * 30);
    EXPECT_EQ(record().daily_recharge_cnt2, 4);
    EXPECT_NE(stored_record().find("\"daily_recharge_cnt2\":4"), std::string::npos) << "each charge saves";

    record().ruby = base * 2 - 1;  // the fifth costs twice the base
    ASSERT_TRUE(click("ruby_row/ruby_btn"));
    EXPECT_EQ(record().ruby, base * 2 - 1);
    EXPECT_EQ(record().battery, 130);
    EXPECT_EQ(record().daily_recharge_cnt2, 4);
    EXPECT_NE(alert_text().find(ui_script(3)), std::string::npos);
}

TEST_F(BatteryLobby, ChargesThatDoNotSaveNeverShowSuccessAndLoseNothing) {
    int notices = 0;
    data->hooks.save_failed = [&] { ++notices; };
    const int base = data->gameInform.value().charge_battery30_price;
    record().battery = 10;
    record().ruby = base * 3;
    lobby->show_charge_battery_panel();
    const std::string before = stored_record();
    flaky->fail_saves = true;

    // Rubies: the record on the device still holds them, so the charge is undone and the player told.
    ASSERT_TRUE(click("ruby_row/ruby_btn"));
    EXPECT_EQ(record().ruby, base * 3);
    EXPECT_EQ(record().battery, 10);
    EXPECT_EQ(record().daily_recharge_cnt2, 0);
    EXPECT_EQ(panel().ruby_price_text->text(), "X " + std::to_string(base));
    EXPECT_NE(alert_text().find(ui2_obj(MurvaneManager::save_failed_entry)), std::string::npos);
    EXPECT_EQ(stored_record(), before);
    EXPECT_EQ(notices, 0) << "the undone charge says so itself";

    // A watched advertisement is kept in memory, the general notice says it is not saved yet, and
    // the lobby's update step saves it again once the store takes writes.
    app.step_frames(1);
    ASSERT_TRUE(click("ads_row/ads_btn"));
    service->pay();
    EXPECT_EQ(record().battery, 30);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(data->unsaved_changes());
    flaky->fail_saves = false;
    const int steps = static_cast<int>(MurvaneManager::unsaved_retry_period / MurvaneManager::update_period);
    for (int i = 0; i < steps; ++i) lobby->retry_unsaved_record();
    EXPECT_FALSE(data->unsaved_changes());
    EXPECT_NE(stored_record().find("\"battery\":30"), std::string::npos);

    // With the store back, the ruby charge goes through.
    ASSERT_TRUE(click("ruby_row/ruby_btn"));
    // The undone charge did not count, so this one still costs the base: 3 - 1 leaves twice the
    // base, and the battery goes from 30 to 60.
    EXPECT_EQ(record().ruby, base * 2);
    EXPECT_EQ(record().battery, 60);
}

TEST_F(BatteryLobby, AdvertisementChargesCountTowardTheDailyLimit) {
    app.step_frames(1);  // the advertisement manager starts
    record().battery = 20;
    record().daily_recharge_cnt = 8;
    lobby->show_charge_battery_panel();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(click("ads_row/ads_btn"));
        service->pay();
    }
    EXPECT_EQ(record().battery, 60);
    EXPECT_EQ(record().daily_recharge_cnt, 10);
    EXPECT_EQ(panel().ads_cnt_text->text(), "Watch an ad: +20 (10/10 today)");
    EXPECT_FLOAT_EQ(panel().ads_btn_group->alpha(), 0.5f);

    ASSERT_TRUE(click("ads_row/ads_btn"));
    EXPECT_EQ(service->shows, 2) << "the eleventh is refused before any advertisement";
    EXPECT_EQ(alert_text(), ui2_script(49));
    // Calls the reward step directly, past the check made on the click, to show that it keeps the
    // limit too.
    lobby->charge_ads_complete();
    EXPECT_EQ(record().battery, 60);
    EXPECT_EQ(record().daily_recharge_cnt, 10);
}

// With vip_flag set the click credits the 20 points without showing an advertisement, but it still
// counts toward ten a day.
TEST_F(BatteryLobby, VipChargesAtOnceFromItsOwnRow) {
    app.step_frames(1);
    record().vip_flag = true;
    record().battery = 20;
    lobby->show_charge_battery_panel();
    EXPECT_FALSE(panel().ads_row->active_self());
    EXPECT_TRUE(panel().vip_ads_row->active_self());
    ASSERT_TRUE(click("vip_ads_row/ads_btn"));
    EXPECT_EQ(service->shows, 0);
    EXPECT_EQ(record().battery, 40);
    EXPECT_EQ(panel().vip_ads_cnt_text->text(), "VIP charge: +20 (1/10 today)");
}

TEST_F(BatteryLobby, CloseButtonHidesTheScreen) {
    lobby->show_charge_battery_panel();
    // Makes sure the screen was open, as it starts hidden and the last check would otherwise pass
    // without a click that works.
    ASSERT_TRUE(panel().game_object().active_self());
    ASSERT_TRUE(click("close_btn"));
    EXPECT_FALSE(panel().game_object().active_self());
}

}  // namespace
}  // namespace chipstorm
