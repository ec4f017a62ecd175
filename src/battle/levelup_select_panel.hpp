#pragma once
// The level-up offer's screen: five item slots (frame with icon and level pips,
// title, description), the reroll button with its price, and a fade-in in real
// time (the battle's clock stands still while it is open).

#include <string>
#include <vector>

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

struct LevelupItemView {
    std::string frame;
    std::string icon;
    std::string title;
    std::string content;
    int next_level = 1;
    engine::Color pip_empty;
    engine::Color pip_owned;
};

class LevelupSelectPanel : public engine::ComponentOf<LevelupSelectPanel> {
public:
    // Each slot: "frame" (image, with "icon" and "pips" under it), "title", "content".
    std::vector<ObjHandle> levelup_select_item_trs;
    engine::Handle<engine::Text> reroll_price_text;  // its parent is the reroll button
    engine::Handle<engine::CanvasGroup> fade;
    float fade_seconds = 0.25f;
    float blink_speed = 5.0f;

    void open();
    void hide_items();
    void show_item(int m_slot, const LevelupItemView& m_view);
    void show_reroll(bool m_shown, const std::string& m_price);
    [[nodiscard]] bool reroll_shown() const;

    void update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    float fade_t_ = 1;
    float blink_t_ = 0;
    std::vector<ObjHandle> blinking_;
};

}  // namespace chipstorm
