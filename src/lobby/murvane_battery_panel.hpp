#pragma once
// The battery charge screen's parts, wired inside its prefab so the lobby
// reaches the whole screen through one reference.

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class Button;
class CanvasGroup;
class ComponentRegistry;
class GameObject;
class Text;
}  // namespace engine

namespace chipstorm {

class ChargeBatteryPanel : public engine::ComponentOf<ChargeBatteryPanel> {
public:
    engine::Handle<engine::Text> title_text;
    engine::Handle<engine::Text> amount_text;
    engine::Handle<engine::Button> close_btn;

    engine::Handle<engine::Text> ruby_caption_text;
    engine::Handle<engine::Button> ruby_btn;
    engine::Handle<engine::Text> ruby_price_text;

    // The ordinary and the VIP advertisement rows; one of them shows.
    engine::Handle<engine::GameObject> ads_row;
    engine::Handle<engine::Text> ads_cnt_text;
    engine::Handle<engine::Button> ads_btn;
    engine::Handle<engine::CanvasGroup> ads_btn_group;
    engine::Handle<engine::Text> ads_btn_text;
    engine::Handle<engine::GameObject> vip_ads_row;
    engine::Handle<engine::Text> vip_ads_cnt_text;
    engine::Handle<engine::Button> vip_ads_btn;
    engine::Handle<engine::CanvasGroup> vip_ads_btn_group;
    engine::Handle<engine::Text> vip_ads_btn_text;

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

// ChargeBatteryPanel for the prefab loader; its fields are the names above.
void register_battery_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
