/*
 * Runs the rewarded advertisement as a cycle: load, enable the buttons, show, pay, load again. The
 * service reports each stage through the listener set in start(), and those handlers move the
 * cycle on. ShowRewardAd() stores the placement in ads_gubun, which completeRewarded() reads later
 * to choose the reward. Each frame update() advances the service and then matches the countdown
 * screen to it.
 */
#include "online/applovin_orlo_manager.hpp"

#include <algorithm>
#include <cmath>

#include "online/house_ad_service.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

// Doubles the wait with each failure up to the sixth: 2 s after the first, 8 s after the third, 64
// s from the sixth on.
float ApplovinOrloManager::retry_delay(int m_retry_attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, m_retry_attempt)));
}

void ApplovinOrloManager::start() {
    if (!service) service = std::make_shared<HouseAdService>();
    service->initialize(service_key, "test");
    // The relays hold a handle instead of this, and look it up at each notification, so one that
    // arrives when the handle no longer resolves is dropped.
    auto self = handle_as<ApplovinOrloManager>();
    auto relay = [self](void (ApplovinOrloManager::*m_event)()) {
        return [self, m_event] {
            if (auto* m = self.get()) (m->*m_event)();
        };
    };
    // The entries fill Listener by position, so their order must match its fields. The listener is
    // in place before the first load so that its result is heard.
    service->set_listener({relay(&ApplovinOrloManager::OnRewardedAdLoadedEvent),
                           relay(&ApplovinOrloManager::OnRewardedAdLoadFailedEvent),
                           relay(&ApplovinOrloManager::OnRewardedAdFailedToDisplayEvent),
                           relay(&ApplovinOrloManager::OnRewardedAdHiddenEvent),
                           relay(&ApplovinOrloManager::OnRewardedAdReceivedRewardEvent)});
    LoadRewardedAd();
    // The repeated check lets a change of the VIP flag reach the buttons without any advertisement
    // event.
    invoke_repeating([this] { check_loadead_reward(); }, 0.5f, 1.0f);
}

void ApplovinOrloManager::update() {
    // Unscaled time keeps loading and the countdown running while the game is stopped. Ticking
    // first means the screen shows this frame's state.
    if (service) service->tick(time().unscaled_delta_time());
    refresh_house_ad();
}

void ApplovinOrloManager::LoadRewardedAd() {
    // This disables the buttons for VIP players too, until the next check_loadead_reward() turns
    // them back on.
    setRewardedAds(false);
    loaded_reward_flag = false;
    if (service) service->load(adRewardedUnitId);
}

void ApplovinOrloManager::OnRewardedAdLoadedEvent() {
    retryAttempt = 0;
    loaded_reward_flag = true;
    setRewardedAds(true);
}

void ApplovinOrloManager::OnRewardedAdLoadFailedEvent() {
    // Counted before the delay is worked out, so the first failure waits 2 s, not 1 s. A
    // successful load sets the count back to 0.
    ++retryAttempt;
    const float delay = retry_delay(retryAttempt);
    engine::log_message("Rewarded ad failed to load, retrying in " + std::to_string(static_cast<int>(delay)) +
                        " s");
    invoke([this] { LoadRewardedAd(); }, delay);
}

void ApplovinOrloManager::OnRewardedAdFailedToDisplayEvent() {
    LoadRewardedAd();
}

void ApplovinOrloManager::OnRewardedAdHiddenEvent() {
    LoadRewardedAd();
    // Closing without a reward never reaches completeRewarded(), so the revival flag has to be
    // cleared here as well.
    set_revive_ads_ing(false);
}

void ApplovinOrloManager::OnRewardedAdReceivedRewardEvent() {
    completeRewarded();
}

void ApplovinOrloManager::setRewardedAds(bool canshowAdsFlag) {
    for (std::size_t i = 0; i < adsBtns.size(); ++i) {
        auto* button = adsBtns[i].get();
        // An unset button is skipped but keeps its place, since the position decides the fading
        // below.
        if (!button) continue;
        button->set_interactable(canshowAdsFlag);
        // Only buttons 2 to 4 also turn invisible when disabled. A CanvasGroup is preferred, and
        // the button's own Graphic is used when there is none.
        if (i < 2 || i > 4) continue;
        const float alpha = canshowAdsFlag ? 1.0f : 0.0f;
        if (auto* group = button->game_object().get_component<engine::CanvasGroup>())
            group->set_alpha(alpha);
        else if (auto* graphic = button->game_object().get_component<engine::Graphic>())
            graphic->set_alpha(alpha);
    }
}

void ApplovinOrloManager::check_loadead_reward() {
    setRewardedAds(vip() || loaded_reward_flag);
}

void ApplovinOrloManager::ShowRewardAd(int m_ads_gubun) {
    ads_gubun = m_ads_gubun;
    // The pause the advertisement causes must not open the battle's pause screen.
    if (m_ads_gubun == 3) set_revive_ads_ing(true);
    if (vip()) {
        completeRewarded();
        return;
    }
    if (service && service->is_ready(adRewardedUnitId)) {
        service->show(adRewardedUnitId);
        // Brings the countdown screen up at once instead of at the next update().
        refresh_house_ad();
    } else if (mainM.show_alert) {
        mainM.show_alert(not_ready_text);
    }
}

void ApplovinOrloManager::completeRewarded() {
    // A placement outside the list, or one whose reward is unset, pays nothing.
    if (ads_gubun >= 0 && ads_gubun < static_cast<int>(mainM.rewards.size())) {
        if (const auto& reward = mainM.rewards[static_cast<std::size_t>(ads_gubun)]) reward();
    }
    set_revive_ads_ing(false);
    // VIP players watched nothing, so their rewards are not logged as views.
    if (!vip() && ads_gubun >= 0 && ads_gubun < static_cast<int>(placement_labels.size()) && mainM.log_event)
        mainM.log_event("ad_watch", "ad_position", placement_labels[static_cast<std::size_t>(ads_gubun)]);
}

void ApplovinOrloManager::closeRewarded() {
    set_revive_ads_ing(false);
}

void ApplovinOrloManager::set_revive_ads_ing(bool m_on) const {
    if (mainM.set_revive_ads_ing) mainM.set_revive_ads_ing(m_on);
}

void ApplovinOrloManager::refresh_house_ad() {
    const auto left = service ? service->house_ad_countdown() : std::nullopt;
    auto* screen = house_ad_obj.get();
    if (!screen) return;
    if (left) {
        // The text is set before the screen is activated, so it does not open with an old number.
        if (auto* label = house_ad_countdown.get()) label->set_text(std::to_string(*left));
    }
    // Called every frame, so the screen is switched only when its state differs.
    if (screen->active_self() != left.has_value()) screen->set_active(left.has_value());
}

void ApplovinOrloManager::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("adsBtns", adsBtns);
    m_visitor("house_ad_obj", house_ad_obj);
    m_visitor("house_ad_countdown", house_ad_countdown);
}

}  // namespace chipstorm
