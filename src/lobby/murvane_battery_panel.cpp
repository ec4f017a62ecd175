/*
 * Ties the parts of the battery charge screen to text keys. The type is registered under one name,
 * and visit_refs then pairs each key with the handle it belongs to. Neither function fills in or
 * shows the screen.
 */
#include "lobby/murvane_battery_panel.hpp"

#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

// A handle added to the class needs its own line here, keyed by its field name; without one the
// visitor never meets it.
void ChargeBatteryPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("title_text", title_text);
    m_visitor("amount_text", amount_text);
    m_visitor("close_btn", close_btn);
    m_visitor("ruby_caption_text", ruby_caption_text);
    m_visitor("ruby_btn", ruby_btn);
    m_visitor("ruby_price_text", ruby_price_text);
    m_visitor("ads_row", ads_row);
    m_visitor("ads_cnt_text", ads_cnt_text);
    m_visitor("ads_btn", ads_btn);
    m_visitor("ads_btn_group", ads_btn_group);
    m_visitor("ads_btn_text", ads_btn_text);
    m_visitor("vip_ads_row", vip_ads_row);
    m_visitor("vip_ads_cnt_text", vip_ads_cnt_text);
    m_visitor("vip_ads_btn", vip_ads_btn);
    m_visitor("vip_ads_btn_group", vip_ads_btn_group);
    m_visitor("vip_ads_btn_text", vip_ads_btn_text);
}

void register_battery_components(engine::ComponentRegistry& m_registry) {
    // Every field is a handle reported through visit_refs.
    m_registry.add<ChargeBatteryPanel>("ChargeBatteryPanel");
}

}  // namespace chipstorm
