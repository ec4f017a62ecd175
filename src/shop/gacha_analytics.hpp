#pragma once
// The shop's analytics events. Until the analytics service exists an event is
// one log line: "analytics <name> <param>=<value> ...".

#include <string>
#include <utility>
#include <vector>

#include "data/id_amount.hpp"
#include "shop/gacha_rules.hpp"

namespace chipstorm {

struct GachaEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
};

// "shop_open_cbox" / "shop_open_dbox": one parameter per distinct id, its total copies.
GachaEvent open_box_event(bool m_drone, const std::vector<IdAmount>& m_results);
// "shop_ruby_purchase" with the product type and name.
GachaEvent ruby_purchase_event(const gacha::PurchaseInfo& m_purchase);
[[nodiscard]] std::string event_line(const GachaEvent& m_event);
void send_gacha_event(const GachaEvent& m_event);

}  // namespace chipstorm
