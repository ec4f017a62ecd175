// The battery: refill against the network clock, the top-bar amount and
// countdown, the charge screen. Empty until the battery work fills it.
#include "lobby/murvane_manager.hpp"

namespace chipstorm {

void MurvaneManager::checkBatteryData() {}

void MurvaneManager::refresh_battery(bool m_motion) { (void)m_motion; }

void MurvaneManager::change_battery(int m_amount) { (void)m_amount; }

void MurvaneManager::update_battery_countdown() {}

}  // namespace chipstorm
