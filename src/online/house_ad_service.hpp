#pragma once
// The rewarded "advertisement" where no advertising network exists (desktops):
// a short advertisement of the game's own that counts down and then pays the
// reward, so every advertisement button works the way a player expects.

#include <optional>
#include <string>

#include "online/applovin_orlo_manager_service.hpp"

namespace chipstorm {

class HouseAdService : public RewardedAdService {
public:
    static constexpr float load_seconds = 0.5f;
    static constexpr float show_seconds = 5.0f;

    void initialize(std::string_view m_service_key, std::string_view m_user_id) override;
    void set_listener(Listener m_listener) override { listener_ = std::move(m_listener); }
    void load(std::string_view m_unit_id) override;
    [[nodiscard]] bool is_ready(std::string_view m_unit_id) const override;
    void show(std::string_view m_unit_id) override;
    void tick(float m_real_seconds) override;
    [[nodiscard]] std::optional<int> house_ad_countdown() const override;

private:
    enum class Step { idle, loading, ready, showing };

    Listener listener_;
    Step step_ = Step::idle;
    float remaining_ = 0.0f;
};

}  // namespace chipstorm
