// The advertisement manager against a scripted service and against the
// desktop's house advertisement: who gets paid, VIP, the not-ready alert, the reload
// back-off and the button states.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/applovin_orlo_manager.hpp"
#include "online/house_ad_service.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

// Counts the calls it gets and sends no notification by itself. A test plays the advertisement
// network by calling the listener's functions by hand, so it decides exactly when a load succeeds
// or fails and when a reward or a close arrives.
class ScriptedService : public RewardedAdService {
public:
    void initialize(std::string_view, std::string_view m_user) override { user = m_user; }
    void set_listener(Listener m_listener) override { listener = std::move(m_listener); }
    void load(std::string_view) override { ++loads; }
    [[nodiscard]] bool is_ready(std::string_view) const override { return ready; }
    void show(std::string_view) override { ++shows; }

    Listener listener;
    std::string user;
    int loads = 0;
    int shows = 0;
    // Independent of the loaded notification: calling listener.loaded() does not change it, so a
    // test that wants is_ready() to say yes must set it.
    bool ready = false;
};

// Builds the manager with five buttons and points its outward calls at recorders, so a test reads
// payments, alerts and events from plain vectors. No frame is stepped here, which leaves room to
// choose the service before the manager first runs.
class AdsScene : public ::testing::Test {
protected:
    AdsScene() {
        auto& obj = app.scene().create_object("ApplovinOrloManager");
        ads = &obj.add_component<ApplovinOrloManager>();
        // Each button gets a CanvasGroup because the button test reads its alpha.
        for (int i = 0; i < 5; ++i) {
            auto& b = app.scene().create_object("ads_btn" + std::to_string(i), &obj);
            b.add_component<engine::CanvasGroup>();
            ads->adsBtns.push_back(b.add_component<engine::Button>().handle_as<engine::Button>());
        }
        // The reward stores its own placement index, so the paid list shows which reward was
        // given, how often and in what order.
        for (int i = 0; i < 4; ++i)
            ads->mainM.rewards[static_cast<std::size_t>(i)] = [this, i] { paid.push_back(i); };
        ads->mainM.show_alert = [this](const std::string& m) { alerts.push_back(m); };
        ads->mainM.set_revive_ads_ing = [this](bool m) { revive_ads_ing = m; };
        // The flag is read through the fixture at each call, so a test can turn VIP on halfway
        // through.
        ads->mainM.vip_flag = [this] { return vip; };
        ads->mainM.log_event = [this](std::string_view e, std::string_view k, std::string_view v) {
            events.push_back(std::string(e) + " " + std::string(k) + "=" + std::string(v));
        };
    }
    // Call this before stepping any frame: the service has to be in place when the manager first
    // runs. The one frame stepped here is enough for the first load request, which the back-off
    // test counts as load 1.
    void use_scripted_service() {
        service = std::make_shared<ScriptedService>();
        ads->service = service;
        app.step_frames(1);
    }
    // One disabled button makes this false. A true result therefore speaks for the whole set,
    // while a false one says just that at least one button is off.
    [[nodiscard]] bool buttons_enabled() const {
        for (const auto& b : ads->adsBtns)
            if (!b->interactable()) return false;
        return true;
    }

    engine::HeadlessApp app;
    ApplovinOrloManager* ads = nullptr;
    std::shared_ptr<ScriptedService> service;
    std::vector<int> paid;
    std::vector<std::string> alerts;
    std::vector<std::string> events;
    bool revive_ads_ing = false;
    bool vip = false;
};

TEST_F(AdsScene, EachPlacementPaysItsOwnRewardAndReportsItsLabel) {
    use_scripted_service();
    service->ready = true;
    const char* labels[] = {"charge", "shop_free_ruby", "result_2x", "revive"};
    for (int placement = 0; placement < 4; ++placement) {
        paid.clear();
        events.clear();
        ads->ShowRewardAd(placement);
        // Placement 3 is the revival, the one case in which the flag is raised while the
        // advertisement runs. The reward notification lowers it again.
        EXPECT_EQ(revive_ads_ing, placement == 3) << placement;
        EXPECT_TRUE(paid.empty()) << "nothing is paid before the reward notification";
        // The listener is called directly, so the payment and the event must be there when it
        // returns, with no frame in between.
        service->listener.reward_received();
        EXPECT_EQ(paid, std::vector<int>{placement});
        EXPECT_EQ(events, std::vector<std::string>{std::string("ad_watch ad_position=") + labels[placement]});
        EXPECT_FALSE(revive_ads_ing);
    }
    EXPECT_EQ(service->shows, 4);
    EXPECT_EQ(service->user, "test");
}

// The service stays not ready here, so the payment cannot have come through an advertisement. The
// empty alert list shows that VIP is looked at before readiness.
TEST_F(AdsScene, VipIsPaidAtOnceWithoutAnAdvertisementOrEvent) {
    use_scripted_service();
    vip = true;
    ads->ShowRewardAd(0);
    EXPECT_EQ(paid, std::vector<int>{0});
    EXPECT_EQ(service->shows, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(AdsScene, NotReadyShowsTheFixedAlertAndPaysNothing) {
    use_scripted_service();
    ads->ShowRewardAd(0);
    EXPECT_EQ(alerts, std::vector<std::string>{"광고가 준비되어 있지않습니다."});
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(service->shows, 0);
}

TEST_F(AdsScene, ClosingARevivalWithoutRewardPaysNothingAndReloads) {
    use_scripted_service();
    service->ready = true;
    ads->ShowRewardAd(3);
    EXPECT_TRUE(revive_ads_ing);
    // Taken after the show, so the comparison below counts just the load that closing the
    // advertisement causes.
    const int loads = service->loads;
    service->listener.hidden();
    EXPECT_FALSE(revive_ads_ing);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(service->loads, loads + 1);
}

TEST_F(AdsScene, LoadFailuresBackOffAndASuccessResetsTheDelay) {
    struct Case {
        int attempt;
        float delay;
    };
    // The delay is two to the power of the attempt, in seconds, held at 64: attempt 5 gives 32,
    // attempt 6 gives 64, and attempt 9 would give 512 but stays at 64.
    for (Case c : {Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{5, 32}, Case{6, 64}, Case{9, 64}})
        EXPECT_FLOAT_EQ(ApplovinOrloManager::retry_delay(c.attempt), c.delay) << c.attempt;

    use_scripted_service();
    ASSERT_EQ(service->loads, 1);
    for (int failure = 1; failure <= 3; ++failure) {
        service->listener.load_failed();
        // Stops a tenth of a second before the delay ends, then crosses it with the next step.
        // After failure 2 that means no reload at 3.9 seconds and one at 4.1.
        app.step_seconds(ApplovinOrloManager::retry_delay(failure) - 0.1f);
        EXPECT_EQ(service->loads, failure) << "reloaded too early after failure " << failure;
        app.step_seconds(0.2f);
        EXPECT_EQ(service->loads, failure + 1) << "no reload after failure " << failure;
    }
    // A success sets the count back to 0, so the next failure waits 2 seconds again and not 16.
    // The total of 5 is the first load, three retries and this last one.
    service->listener.loaded();
    EXPECT_EQ(ads->retryAttempt, 0);
    service->listener.load_failed();
    app.step_seconds(2.1f);
    EXPECT_EQ(service->loads, 5);
}

TEST_F(AdsScene, ButtonsFollowTheLoadedAdvertisementOrVip) {
    use_scripted_service();
    app.step_seconds(0.6f);
    EXPECT_FALSE(buttons_enabled());
    // Without an advertisement, buttons 2 to 4 are made invisible through their alpha, while
    // button 0 stays in view.
    for (int i = 2; i <= 4; ++i)
        EXPECT_FLOAT_EQ(ads->adsBtns[static_cast<std::size_t>(i)]
                            ->game_object()
                            .get_component<engine::CanvasGroup>()
                            ->alpha(),
                        0.0f);
    EXPECT_FLOAT_EQ(ads->adsBtns[0]->game_object().get_component<engine::CanvasGroup>()->alpha(), 1.0f);

    service->listener.loaded();
    EXPECT_TRUE(buttons_enabled());
    EXPECT_FLOAT_EQ(ads->adsBtns[3]->game_object().get_component<engine::CanvasGroup>()->alpha(), 1.0f);

    ads->LoadRewardedAd();
    vip = true;
    app.step_seconds(1.1f);
    EXPECT_TRUE(buttons_enabled()) << "the once-a-second check enables them for VIP";
}

// No scripted service is put in, so the manager runs the house advertisement, whose own load and
// show times set the steps below.
TEST_F(AdsScene, HouseAdCountsDownAndThenPays) {
    auto& screen = app.scene().create_object("house_ad", &ads->game_object());
    auto& countdown = app.scene().create_object("countdown", &screen).add_component<engine::Text>();
    // Hidden before it is handed over, so finding it active later proves that showing the
    // advertisement turned it on.
    screen.set_active(false);
    ads->house_ad_obj = screen.handle();
    ads->house_ad_countdown = countdown.handle_as<engine::Text>();
    app.step_seconds(HouseAdService::load_seconds + 0.1f);
    ASSERT_TRUE(ads->loaded_reward_flag);

    ads->ShowRewardAd(0);
    EXPECT_TRUE(screen.active_self());
    EXPECT_EQ(countdown.text(), "5");
    app.step_seconds(2.1f);
    // The text rounds the remaining time up: after 2.1 of 5 seconds, 2.9 are left and it reads 3.
    EXPECT_EQ(countdown.text(), "3");
    EXPECT_TRUE(paid.empty()) << "nothing is paid before the countdown ends";

    // Together with the 2.1 seconds already stepped, this ends 0.1 seconds past the full show
    // time.
    app.step_seconds(HouseAdService::show_seconds - 2.0f);
    EXPECT_EQ(paid, std::vector<int>{0});
    EXPECT_EQ(events, std::vector<std::string>{"ad_watch ad_position=charge"});
    EXPECT_FALSE(screen.active_self());
    EXPECT_FALSE(ads->loaded_reward_flag) << "the next one is loading";
}

}  // namespace
}  // namespace chipstorm
