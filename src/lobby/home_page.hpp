#pragma once
// The home tab's chapter card, wired inside its prefab: what one chapter shows
// (number, title, description, pictures, best wave, lock), the paging and play
// buttons, the epic-mode controls and the three banners.

#include <string>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/render/color.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

// One chapter as the card shows it.
struct ChapterCard {
    std::string header;
    std::string title;
    std::string content;
    std::string card_sprite;
    std::string inner_sprite;
    engine::Color inner_color{1, 1, 1, 1};
    float inner_scale = 1;
    std::string wave_line;
    bool locked = false;       // lock overlay with both parts
    bool placeholder = false;  // the list's last entry: an empty locked card
    bool prev_shown = false;
    bool next_shown = false;
    int battery_cost = 10;  // shown under PLAY
};

class HomePage : public engine::ComponentOf<HomePage> {
public:
    engine::Handle<engine::Text> header_text;
    engine::Handle<engine::Text> title_text;
    engine::Handle<engine::Text> content_text;
    engine::Handle<engine::Image> card_image;
    engine::Handle<engine::Image> inner_image;
    engine::Handle<engine::Text> wave_text;
    engine::Handle<engine::GameObject> lock_obj;
    std::vector<engine::Handle<engine::GameObject>> lock_parts;
    engine::Handle<engine::Button> play_btn;
    // The battery price under PLAY, shown with it.
    engine::Handle<engine::GameObject> battery_cost_obj;
    engine::Handle<engine::Text> battery_cost_text;
    engine::Handle<engine::Button> prev_btn;
    engine::Handle<engine::Button> next_btn;
    // The epic controls group; its second element marks an epic chapter.
    engine::Handle<engine::GameObject> epic_group;
    std::vector<engine::Handle<engine::GameObject>> epic_on_objs;
    std::vector<engine::Handle<engine::GameObject>> epic_off_objs;
    engine::Handle<engine::GameObject> title_effect_obj;
    engine::Handle<engine::GameObject> gp_banner;
    engine::Handle<engine::GameObject> gp_alert_dot;
    engine::Handle<engine::GameObject> offer_banner;
    engine::Handle<engine::GameObject> bc_banner;

    void show_card(const ChapterCard& m_card);
    void show_epic_marker(bool m_on);
    // Epic controls: hidden before epic mode opens; else the on or off look.
    void show_epic_controls(bool m_open, bool m_epic);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

void register_home_page(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
