/*
 * Plays the house advertisement as a small state machine: idle, loading, ready, showing. load()
 * and show() start a timed step, tick() ends it and notifies the listener, and the countdown is
 * derived from the same timer.
 */
#include "online/house_ad_service.hpp"

#include <cmath>

#include "platform/base/log.hpp"

namespace chipstorm {

namespace {
void call(const std::function<void()>& m_fn) {
    if (m_fn) m_fn();
}
}  // namespace

void HouseAdService::initialize(std::string_view, std::string_view) {
    engine::log_message("Rewarded ads: no advertising network here, the house advertisement stands in");
}

void HouseAdService::load(std::string_view) {
    step_ = Step::loading;
    remaining_ = load_seconds;
}

bool HouseAdService::is_ready(std::string_view) const {
    return step_ == Step::ready;
}

void HouseAdService::show(std::string_view) {
    if (step_ != Step::ready) {
        call(listener_.display_failed);
        return;
    }
    step_ = Step::showing;
    remaining_ = show_seconds;
}

std::optional<int> HouseAdService::house_ad_countdown() const {
    if (step_ != Step::showing) return std::nullopt;
    // Rounding up keeps the number above 0 while time is left: 5.0 and 4.2 both show 5, and 0.3
    // shows 1.
    return static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
}

void HouseAdService::tick(float m_real_seconds) {
    if (step_ != Step::loading && step_ != Step::showing) return;
    remaining_ -= m_real_seconds;
    if (remaining_ > 0.0f) return;
    if (step_ == Step::loading) {
        step_ = Step::ready;
        call(listener_.loaded);
        return;
    }
    // Set before the notifications, because a listener may call load() from hidden and that new
    // step must survive. The reward is announced before the closing.
    step_ = Step::idle;
    engine::log_message("Rewarded ads: house advertisement watched, reward paid");
    call(listener_.reward_received);
    call(listener_.hidden);
}

}  // namespace chipstorm
