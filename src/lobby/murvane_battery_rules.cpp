/*
 * Computes refills, prices and texts from the arguments alone. No clock is read and no state kept,
 * so the caller supplies the time and stores the results.
 */
#include "lobby/murvane_battery_rules.hpp"

#include <algorithm>
#include <chrono>

#include "data/text_format.hpp"

namespace chipstorm::battery {

int refill_credit(DateTime m_target, DateTime m_now) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(m_now - m_target).count();
    // Integer division drops the unfinished step: 13 minutes past the target gives 13 / 6 + 1 = 3
    // points.
    return static_cast<int>(minutes / refill_minutes) + 1;
}

int refilled(int m_battery, DateTime m_target, DateTime m_now) {
    return std::min(m_battery + refill_credit(m_target, m_now), cap);
}

DateTime next_target(DateTime m_now) {
    return m_now + std::chrono::minutes(refill_minutes);
}

int ruby_price(int m_base_price, int m_charges_today) {
    // The price climbs in steps: with a base of 50, charges 0 to 2 cost 50 and 3 to 5 cost 100.
    return m_base_price * (m_charges_today / ruby_price_step + 1);
}

std::string countdown_text(DateTime m_target, DateTime m_now) {
    const auto left = std::chrono::abs(m_target - m_now);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(left).count();
    const auto seconds = (left - std::chrono::minutes(minutes)).count();
    return two_digits(minutes) + " : " + two_digits(seconds);
}

std::string amount_text(int m_battery) {
    return std::to_string(m_battery) + "/" + std::to_string(cap);
}

}  // namespace chipstorm::battery
