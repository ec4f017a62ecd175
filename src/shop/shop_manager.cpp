// The shop tab itself and the purchase routine shared by the four paid boxes.
#include "shop/shop_manager.hpp"

#include <string>

#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "online/server_time.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/text.hpp"
#include "presentation/handle_setters.hpp"
#include "shop/gacha_analytics.hpp"
#include "shop/gacha_result_grid.hpp"
#include "shop/gacha_reveal_panel.hpp"

namespace chipstorm {

// The other methods here test this pointer and do little or nothing while it is null.
void ShopManager::awake() {
    dM = scene().service<DataManager>();
}

void ShopManager::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("firebaseM", firebaseM);
    m_visitor("serverTime", serverTime);
    m_visitor("gacha_panel", gacha_panel);
    m_visitor("gacha_result_panel", gacha_result_panel);
    m_visitor("free_chipset_btn", free_chipset_btn);
    m_visitor("free_drone_btn", free_drone_btn);
    m_visitor("price_texts", price_texts);
}

std::string ShopManager::script(int m_entry) const {
    return dM ? text_entry(dM->uILanguageData.ui_script, m_entry) : std::string();
}

void ShopManager::refresh_shop() {
    if (!dM) return;
    const auto& record = dM->myPlayerData;
    // novice_present counts the starter boxes taken, so they come in a fixed order: the chipset
    // box at 0, from quest 3 on, then the drone box at 1, from quest 12 on. At 2 neither button
    // shows.
    shown(free_chipset_btn, record.current_novice_quest >= 3 && record.novice_present == 0);
    shown(free_drone_btn, record.current_novice_quest > 11 && record.novice_present == 1);
    // The limit of 4 matches the number of Purchase values, as the index is cast to one and used
    // to look up its price row.
    for (std::size_t i = 0; i < price_texts.size() && i < 4; ++i) {
        if (auto* text = price_texts[i].get())
            text->set_text(format_n0(gacha::info(static_cast<gacha::Purchase>(i)).price));
    }
}

void ShopManager::gacha_chipset_onetime() {
    purchase(gacha::Purchase::chipset_one);
}
void ShopManager::gacha_chipset_tentimes() {
    purchase(gacha::Purchase::chipset_ten);
}
void ShopManager::gacha_drone_onetime() {
    purchase(gacha::Purchase::drone_one);
}
void ShopManager::gacha_drone_tentimes() {
    purchase(gacha::Purchase::drone_five);
}

// Refuses early when rubies are short, then ignores the request if another purchase is still
// waiting for the clock.
void ShopManager::purchase(gacha::Purchase m_purchase) {
    if (!dM) return;
    if (dM->myPlayerData.ruby < gacha::info(m_purchase).price) {
        if (mainM.show_alert) mainM.show_alert(script(3));
        return;
    }
    if (is_gacha) return;
    start_routine(purchase_routine(m_purchase));
}

// Signed-in players wait for the network time before the draw; without a sign-in the routine goes
// straight to the price check. Rubies are taken only after that second check, so a purchase that
// gives up on the clock costs nothing.
engine::Routine ShopManager::purchase_routine(gacha::Purchase m_purchase) {
    const auto* firebase = firebaseM.get();
    if (firebase && firebase->signed_in()) {
        // Held only while the clock is polled, and cleared on both ways out of the loop. Leaving
        // it set would block every later purchase.
        is_gacha = true;
        if (auto* clock = serverTime.get()) clock->GetNetworkTime();
        // Up to 300 waits of 0.01 seconds, nominally 3 seconds. The clock is tested before the
        // count, so it gets one last look after the final wait.
        for (int poll = 1;; ++poll) {
            // The handle is resolved anew each round, since the object may go away during a wait.
            // A missing clock counts as offline.
            const auto* clock = serverTime.get();
            if (clock && !clock->offlineFlag) break;
            if (poll > clock_polls) {
                if (mainM.show_alert) mainM.show_alert(script(16));
                is_gacha = false;
                // The cloud was switched on by the earlier rounds, so giving up has to switch it
                // off as well.
                if (mainM.show_loading_cloud) mainM.show_loading_cloud(false);
                co_return;
            }
            if (mainM.show_loading_cloud) mainM.show_loading_cloud(true);
            co_await engine::wait_seconds(clock_poll_seconds);
        }
        if (mainM.show_loading_cloud) mainM.show_loading_cloud(false);
        is_gacha = false;
    }
    // The refusal is checked again: rubies may have gone while the clock was asked.
    const auto& bought = gacha::info(m_purchase);
    if (!dM) co_return;
    if (dM->myPlayerData.ruby < bought.price) {
        if (mainM.show_alert) mainM.show_alert(script(3));
        co_return;
    }
    // The price is passed as a negative change, such as -2700 for ten chipset boxes, and goes out
    // before run_draw() requests the save.
    if (mainM.change_ruby) mainM.change_ruby(-bought.price);
    run_draw(m_purchase);
    send_gacha_event(ruby_purchase_event(bought));
}

void ShopManager::run_draw(gacha::Purchase m_purchase) {
    switch (m_purchase) {
        case gacha::Purchase::chipset_one:
            chipset_onetime_event();
            break;
        case gacha::Purchase::chipset_ten:
            chipset_tentimes_event();
            break;
        case gacha::Purchase::drone_one:
            drone_onetime_event();
            break;
        case gacha::Purchase::drone_five:
            drone_tentimes_event();
            break;
    }
}

void ShopManager::gacha_chipset_free() {
    free_draw(false);
}
void ShopManager::gacha_drone_free() {
    free_draw(true);
}

// Skips the ruby check and the clock. The counter goes up before single_event() because that call
// requests the save, which then covers the used starter box. single_event() also clears free_flag,
// and the refresh afterwards updates the two free buttons.
void ShopManager::free_draw(bool m_drone) {
    if (!dM) return;
    ++dM->myPlayerData.novice_present;
    free_flag = true;
    single_event(m_drone);
    refresh_shop();
}

void ShopManager::show_gacha_rate_inform() {
    if (mainM.show_info) mainM.show_info(script(83), script(84));
}

// Builds everything both screens need to draw one result. The kind is read from drone_flag and not
// from the result itself, so it is right only for results of the latest purchase. The amount is
// the size class, shown as copies: class 2 reads "X 7".
GachaItemLook ShopManager::look_of(const IdAmount& m_result) const {
    GachaItemLook look;
    look.drone = drone_flag;
    look.size_class = m_result.amount;
    look.copies = "X " + std::to_string(gacha::copies_of(m_result.amount));
    // An id outside the icon list gives an empty sprite name. The test for a negative id comes
    // first, so the later cast to an unsigned index cannot wrap.
    const auto pick = [&](const std::vector<std::string>& m_list) {
        return m_result.id >= 0 && m_result.id < static_cast<int>(m_list.size())
                   ? m_list[static_cast<std::size_t>(m_result.id)]
                   : std::string();
    };
    if (dM) {
        const auto& texts = dM->uILanguageData;
        look.name = text_entry(drone_flag ? texts.drone_name : texts.chipset_name, m_result.id);
        look.description = text_entry(drone_flag ? texts.drone_content : texts.chipset_content, m_result.id);
    }
    look.frame = drone_flag ? sprites.drone_frame : sprites.chipset_frame;
    look.icon = pick(drone_flag ? sprites.drone_icons : sprites.chipset_icons);
    look.icon_size = drone_flag ? 75.0f : 100.0f;
    look.box = drone_flag ? sprites.drone_box : sprites.chipset_box;
    look.lid = drone_flag ? sprites.drone_lid : sprites.chipset_lid;
    // A negative class becomes a huge unsigned value and fails the bound below, so the look keeps
    // its default colour.
    const auto cls = static_cast<std::size_t>(m_result.amount);
    if (cls < gacha_grade_colors.size()) look.color = gacha_grade_colors[cls];
    return look;
}

}  // namespace chipstorm
