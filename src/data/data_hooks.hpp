#pragma once
// What DataManager asks of the managers that sit above it (lobby, sign-in,
// network clock, platform). The scene wires them; any left unset does nothing,
// and an unset clock reads as offline.

#include <functional>
#include <string>

#include "data/date_time.hpp"
#include "data/language.hpp"

namespace chipstorm {

struct DataHooks {
    // The lobby's loaded_server_data(found), once a server read has been taken in.
    std::function<void(bool)> loaded_server_data;
    std::function<void()> sign_out;
    std::function<void()> quit;
    // The stored record did not parse and was kept aside under the given key;
    // the lobby tells the player once.
    std::function<void(const std::string&)> corrupt_record_alert;
    // A write of the record failed after the last one had held; the lobby tells the player.
    std::function<void()> save_failed;
    // The network clock.
    std::function<bool()> clock_offline;
    std::function<DateTime()> clock_now;
    std::function<SystemLanguage()> system_language = desktop_system_language;
};

}  // namespace chipstorm
