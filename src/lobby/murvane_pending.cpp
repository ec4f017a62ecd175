// Entry points of screens that are not built yet. The shell calls them where
// they belong; each does the least that keeps the lobby usable (closing its
// placeholder, redrawing what already exists) until its screen replaces it.
#include <string>

#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/realtime_database.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {

void MurvaneManager::check_reward_getable_alert() {}
void MurvaneManager::show_gp_panel() {}
void MurvaneManager::hide_gp_panel() {
    set_shown(gp_panel, false);
}
void MurvaneManager::refresh_hardware() {}
void MurvaneManager::setPushNotification() {}

// No server exists yet: a local save is all there is to do.
bool MurvaneManager::save_data_server() {
    return dM && dM->savePlayerData();
}

void MurvaneManager::loaded_server_data(bool m_exist_flag) {
    if (m_exist_flag) {
        set_shown(server_load_confirm_panel, true);
    } else {
        device_data_active();
    }
    if (auto* db = realtimeDB.get()) db->loading_server_data_flag = false;
    inLogining = false;
    set_shown(loading_cloud_panel, false);
}

void MurvaneManager::server_data_active() {
    if (dM && dM->serverPlayerData) dM->ChangeLocalData();
    refresh_datachip(false);
    refresh_ruby(false);
    refresh_battery(false);
    check_reward_getable_alert();
    set_shown(server_load_confirm_panel, false);
}

void MurvaneManager::device_data_active() {
    set_shown(server_load_confirm_panel, false);
}

void MurvaneManager::hide_daily_reward_panel() {
    set_shown(dailyRewardPanel, false);
}
void MurvaneManager::hide_chipset_inform_panel() {
    hide_chipset_detail();
    set_shown(chipsetInformPanel, false);
}
void MurvaneManager::next_forge() {
    set_shown(forgeResultPanel, false);
}
void MurvaneManager::next_dorge() {
    set_shown(dorgeResultPanel, false);
}
}  // namespace chipstorm
