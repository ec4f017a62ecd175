#pragma once
// The battery's arithmetic, apart from the screens: refill credits, charge
// prices and the top-bar texts.

#include <string>

#include "data/date_time.hpp"

namespace chipstorm::battery {

inline constexpr int cap = 50;
inline constexpr int refill_minutes = 6;
inline constexpr int ruby_charge = 30;
inline constexpr int ads_charge = 20;
inline constexpr int daily_ads_charges = 10;
inline constexpr int ruby_price_step = 3;

// Points due at m_now for a refill that was due at m_target (at or before now):
// one for the target itself and one per whole six minutes since.
int refill_credit(DateTime m_target, DateTime m_now);

// m_battery credited for m_target, never past the cap.
int refilled(int m_battery, DateTime m_target, DateTime m_now);

// The next point's time when the refill (re)starts at m_now.
DateTime next_target(DateTime m_now);

// Rubies for the next ruby charge after m_charges_today of them.
int ruby_price(int m_base_price, int m_charges_today);

// Time left until m_target as "mm : ss".
std::string countdown_text(DateTime m_target, DateTime m_now);

// "37/50"; amounts above the cap show as they are.
std::string amount_text(int m_battery);

}  // namespace chipstorm::battery
