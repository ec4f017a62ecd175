#pragma once
// What the shop asks of the lobby manager, which sits above it. The lobby
// fills these when it wakes; any left unset does nothing.

#include <functional>
#include <string>

namespace chipstorm {

struct ShopLobby {
    std::function<void(int)> change_ruby;
    std::function<void(const std::string&)> show_alert;
    std::function<void(const std::string&, const std::string&)> show_info;
    std::function<void()> save_data_server;
    // The lobby panel, hidden while a reveal covers the screen.
    std::function<void(bool)> show_main_panel;
    std::function<void(bool)> show_loading_cloud;
};

}  // namespace chipstorm
