// The reveal queue: one box at a time, then the grid for a multi-box purchase.
#include <vector>

#include "shop/gacha_result_grid.hpp"
#include "shop/gacha_reveal_panel.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

// Advances the reveal by one step. After a ten-box purchase the first ten calls show a box each
// and the eleventh opens the grid; after a single box the second call just clears the list and
// leaves the lobby panel visible.
void ShopManager::next_gacha() {
    hide_gahca_panel();
    if (willshow_gacha_list.empty()) {
        if (showed_gacha_list.size() < 2) {
            showed_gacha_list.clear();
            return;
        }
        show_gacha_result_panel();
        return;
    }
    const IdAmount next = willshow_gacha_list.front();
    // The entry is removed before the panel opens, because show_gacha_panel() offers skip only if
    // the list still holds something.
    willshow_gacha_list.erase(willshow_gacha_list.begin());
    showed_gacha_list.push_back(next);
    show_gacha_panel(next);
}

// Boxes not yet revealed are appended in draw order, so the grid still lists the whole purchase.
void ShopManager::skip_gacha() {
    showed_gacha_list.insert(showed_gacha_list.end(), willshow_gacha_list.begin(), willshow_gacha_list.end());
    willshow_gacha_list.clear();
    hide_gahca_panel();
    if (showed_gacha_list.size() > 1) show_gacha_result_panel();
}

void ShopManager::show_gacha_panel(const IdAmount& m_target) {
    if (mainM.show_main_panel) mainM.show_main_panel(false);
    if (auto* panel = gacha_panel.get()) panel->show(look_of(m_target), !willshow_gacha_list.empty());
}

// This brings the lobby panel back, so it has to run before another screen is shown, which hides
// it again.
void ShopManager::hide_gahca_panel() {
    if (auto* panel = gacha_panel.get()) panel->hide();
    if (mainM.show_main_panel) mainM.show_main_panel(true);
}

void ShopManager::show_gacha_result_panel() {
    if (mainM.show_main_panel) mainM.show_main_panel(false);
    std::vector<GachaItemLook> looks;
    for (const auto& result : showed_gacha_list) looks.push_back(look_of(result));
    // The callback runs later, from the grid's routine, so it holds a handle and checks it instead
    // of capturing this.
    auto self = handle_as<ShopManager>();
    if (auto* grid = gacha_result_panel.get()) {
        grid->show(looks, [self] {
            if (auto* shop = self.get()) shop->showed_gacha_list.clear();
        });
    }
}

void ShopManager::hide_gacha_result_panel() {
    if (auto* grid = gacha_result_panel.get()) grid->hide();
    if (mainM.show_main_panel) mainM.show_main_panel(true);
}

}  // namespace chipstorm
