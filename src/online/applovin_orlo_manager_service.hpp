#pragma once
// What ApplovinOrloManager needs of a rewarded-video advertising service. A
// phone build wraps its advertising SDK behind this; desktops use the
// house advertisement. Notifications arrive on the main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace chipstorm {

class RewardedAdService {
public:
    struct Listener {
        std::function<void()> loaded;
        std::function<void()> load_failed;
        std::function<void()> display_failed;
        std::function<void()> hidden;  // closed, rewarded or not
        std::function<void()> reward_received;
    };

    virtual ~RewardedAdService() = default;

    virtual void initialize(std::string_view m_service_key, std::string_view m_user_id) = 0;
    virtual void set_listener(Listener m_listener) = 0;
    virtual void load(std::string_view m_unit_id) = 0;
    [[nodiscard]] virtual bool is_ready(std::string_view m_unit_id) const = 0;
    virtual void show(std::string_view m_unit_id) = 0;
    // Real seconds since the last frame, for services that keep their own time.
    virtual void tick(float m_real_seconds) { (void)m_real_seconds; }
    // While the game's own advertisement shows (a network shows its own screen):
    // the whole seconds left before the reward; none otherwise.
    [[nodiscard]] virtual std::optional<int> house_ad_countdown() const { return std::nullopt; }
};

}  // namespace chipstorm
