/*
 * Builds shop events as a name with ordered text parameters and writes them to the log. The two
 * builders only make the value; event_line turns it into text, which send_gacha_event logs.
 */
#include "shop/gacha_analytics.hpp"

#include "platform/base/log.hpp"

namespace chipstorm {

GachaEvent open_box_event(bool m_drone, const std::vector<IdAmount>& m_results) {
    GachaEvent e{m_drone ? "shop_open_dbox" : "shop_open_cbox", {}};
    for (const auto& total : gacha::tally(m_results))
        e.params.emplace_back(gacha::item_param(m_drone, total.id), std::to_string(total.amount));
    return e;
}

GachaEvent ruby_purchase_event(const gacha::PurchaseInfo& m_purchase) {
    return {
        "shop_ruby_purchase",
        {{"product_type", m_purchase.drone ? "dbox" : "cbox"}, {"product_name", m_purchase.product_name}}};
}

// Parameters keep their order, so a drone box purchase puts product_type=dbox ahead of
// product_name.
std::string event_line(const GachaEvent& m_event) {
    std::string out = "analytics " + m_event.name;
    for (const auto& [key, value] : m_event.params) out += " " + key + "=" + value;
    return out;
}

void send_gacha_event(const GachaEvent& m_event) {
    engine::log_message(event_line(m_event));
}

}  // namespace chipstorm
