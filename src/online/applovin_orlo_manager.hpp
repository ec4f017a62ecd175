#pragma once
// Keeps one rewarded advertisement loaded, enables the advertisement buttons
// while one is ready, shows it on request and pays the feature that asked.
// VIP players see none: their request pays at once.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/applovin_orlo_manager_service.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace chipstorm {

// What the lobby gives the advertisement manager; this layer cannot see the lobby
// or the battle, so they wire these when the scene is set up. Unset hooks do nothing.
struct AdsLobbyHooks {
    // The rewards by placement: 0 battery charge, 1 free shop rubies, 2 boosted result, 3 revival.
    std::array<std::function<void()>, 4> rewards;
    std::function<void(const std::string&)> show_alert;
    std::function<void(bool)> set_revive_ads_ing;
    std::function<bool()> vip_flag;
    // Analytics event with one parameter.
    std::function<void(std::string_view, std::string_view, std::string_view)> log_event;
};

class ApplovinOrloManager : public engine::ComponentOf<ApplovinOrloManager> {
public:
    static constexpr const char* not_ready_text = "광고가 준비되어 있지않습니다.";
    static constexpr std::array<const char*, 4> placement_labels = {"charge", "shop_free_ruby", "result_2x",
                                                                    "revive"};

    AdsLobbyHooks mainM;
    std::vector<engine::Handle<engine::Button>> adsBtns;
    int ads_gubun = 0;
    bool loaded_reward_flag = false;
    int retryAttempt = 0;
    std::string adRewardedUnitId = "dev-rewarded";
    std::string service_key;
    // The game's own advertisement screen and its countdown, shown while the
    // house advertisement plays.
    engine::Handle<engine::GameObject> house_ad_obj;
    engine::Handle<engine::Text> house_ad_countdown;
    // The advertising service; start() falls back to the house advertisement.
    std::shared_ptr<RewardedAdService> service;

    void ShowRewardAd(int m_ads_gubun);
    void LoadRewardedAd();
    void check_loadead_reward();
    void setRewardedAds(bool canshowAdsFlag);
    void completeRewarded();
    void closeRewarded();

    // Service notifications.
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdHiddenEvent();
    void OnRewardedAdReceivedRewardEvent();

    // Seconds before the next load after retryAttempt failures in a row.
    [[nodiscard]] static float retry_delay(int m_retry_attempt);

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] bool vip() const { return mainM.vip_flag && mainM.vip_flag(); }
    void set_revive_ads_ing(bool m_on) const;
    void refresh_house_ad();
};

}  // namespace chipstorm
