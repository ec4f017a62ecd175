#pragma once
// DEVELOPMENT STAND-IN, not an advertising service: desktops have none, so
// this one "loads" and "shows" nothing and pays the reward after a short
// real-time wait, saying so in the log and on screen.

#include <optional>
#include <string>

#include "online/applovin_orlo_manager_service.hpp"

namespace chipstorm {

class DevRewardedAdStandIn : public RewardedAdService {
public:
    static constexpr const char* notice_text = "DEV: rewarded ad stand-in \u2014 no advertisement shown";
    static constexpr float load_seconds = 0.5f;
    static constexpr float show_seconds = 1.0f;

    void initialize(std::string_view m_service_key, std::string_view m_user_id) override;
    void set_listener(Listener m_listener) override { listener_ = std::move(m_listener); }
    void load(std::string_view m_unit_id) override;
    [[nodiscard]] bool is_ready(std::string_view m_unit_id) const override;
    void show(std::string_view m_unit_id) override;
    void tick(float m_real_seconds) override;
    [[nodiscard]] std::string notice() const override { return notice_text; }

private:
    enum class Step { idle, loading, ready, showing };

    Listener listener_;
    Step step_ = Step::idle;
    float remaining_ = 0.0f;
};

}  // namespace chipstorm
