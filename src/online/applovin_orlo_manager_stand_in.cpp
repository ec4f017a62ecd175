/*
 * Imitates a rewarded advertisement with one timer. load() and show() each set a step and a wait,
 * and tick() counts the wait down and notifies the listener when it ends. Nothing advances unless
 * tick() is called.
 */
#include "online/applovin_orlo_manager_stand_in.hpp"

#include "platform/base/log.hpp"

namespace chipstorm {

namespace {
void call(const std::function<void()>& m_fn) {
    if (m_fn) m_fn();
}
}  // namespace

void DevRewardedAdStandIn::initialize(std::string_view, std::string_view) {
    engine::log_message(std::string(notice_text) + ": initialised");
}

void DevRewardedAdStandIn::load(std::string_view) {
    step_ = Step::loading;
    remaining_ = load_seconds;
}

bool DevRewardedAdStandIn::is_ready(std::string_view) const {
    return step_ == Step::ready;
}

void DevRewardedAdStandIn::show(std::string_view) {
    if (step_ != Step::ready) {
        call(listener_.display_failed);
        return;
    }
    engine::log_message(notice_text);
    step_ = Step::showing;
    remaining_ = show_seconds;
}

void DevRewardedAdStandIn::tick(float m_real_seconds) {
    if (step_ != Step::loading && step_ != Step::showing) return;
    remaining_ -= m_real_seconds;
    if (remaining_ > 0.0f) return;
    if (step_ == Step::loading) {
        step_ = Step::ready;
        call(listener_.loaded);
        return;
    }
    // The step must change before the notifications: the hidden handler may call load(), and
    // setting idle afterwards would wipe out that new load.
    step_ = Step::idle;
    engine::log_message(std::string(notice_text) + ": reward paid");
    call(listener_.reward_received);
    call(listener_.hidden);
}

}  // namespace chipstorm
