// Where the lobby meets the shop: the services the shop asks for, its buttons,
// and the back key's way into the gacha screens.
#include "data/data_manager.hpp"
#include "lobby/murvane_manager.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

// Fills the callbacks through which the shop reaches the lobby. With no shop in the scene there is
// nothing to fill.
void MurvaneManager::wire_shop() {
    auto* shop = shopM.get();
    if (!shop) return;
    // The callbacks hold a handle instead of this, and look it up on each call. One that runs
    // after the lobby is gone finds nothing and does nothing.
    auto self = handle_as<MurvaneManager>();
    auto& lobby = shop->mainM;
    lobby.change_ruby = [self](int m_amount) {
        if (auto* m = self.get()) m->change_ruby(m_amount);
    };
    lobby.show_alert = [self](const std::string& m_text) {
        if (auto* m = self.get()) m->show_alert(m_text);
    };
    lobby.show_info = [self](const std::string& m_title, const std::string& m_text) {
        if (auto* m = self.get()) m->show_info(m_title, m_text);
    };
    lobby.save_data_server = [self] {
        if (auto* m = self.get()) m->save_data_server();
    };
    // Only switches the panel's visibility. The method of the same name would also hide all
    // screens, change the tab and open waiting reveals.
    lobby.show_main_panel = [self](bool m_on) {
        if (auto* m = self.get()) set_shown(m->mainPanel, m_on);
    };
    lobby.show_loading_cloud = [self](bool m_on) {
        if (auto* m = self.get()) set_shown(m->loading_cloud_panel, m_on);
    };
}

// Buttons 0 to 5 start draws (0, 1 and 4 for chipsets, 2, 3 and 5 for drones), 6 shows the rates,
// and 7 to 9 move through or close a running draw. Other numbers are ignored.
void MurvaneManager::shop_btn_event(int m_target) {
    auto* shop = shopM.get();
    if (!shop) return;
    // A switch, not a table of member pointers: GCC's bounds check misreads calls through one.
    switch (m_target) {
        case 0:
            shop->gacha_chipset_onetime();
            break;
        case 1:
            shop->gacha_chipset_tentimes();
            break;
        case 2:
            shop->gacha_drone_onetime();
            break;
        case 3:
            shop->gacha_drone_tentimes();
            break;
        case 4:
            shop->gacha_chipset_free();
            break;
        case 5:
            shop->gacha_drone_free();
            break;
        case 6:
            shop->show_gacha_rate_inform();
            break;
        case 7:
            shop->next_gacha();
            break;
        case 8:
            shop->skip_gacha();
            break;
        case 9:
            shop->hide_gacha_result_panel();
            break;
        default:
            break;
    }
}

// The shop closes its own screen when it is there. Without it the panel is hidden directly, so the
// player can still get out.
void MurvaneManager::hide_gacha_result_panel() {
    if (auto* shop = shopM.get()) {
        shop->hide_gacha_result_panel();
    } else {
        set_shown(gachaResultPanel, false);
    }
}

void MurvaneManager::next_gacha() {
    if (auto* shop = shopM.get()) {
        shop->next_gacha();
    } else {
        // With no shop to move on to the next result, the whole draw screen closes.
        set_shown(gachaPanel, false);
    }
}

}  // namespace chipstorm
