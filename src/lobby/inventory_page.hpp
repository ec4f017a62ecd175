#pragma once
// What the chipset and the drone tab pages hold and draw alike: the art, the
// loadout and sort tabs, the slots, the scrolled ready list, the record's
// problems logged once, and these as prefab fields.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lobby/chipset_icon_group.hpp"
#include "platform/core/math.hpp"
#include "platform/prefab/component_type.hpp"

namespace engine {
class RectTransform;
class RefVisitor;
class ScrollView;
}  // namespace engine

namespace chipstorm {

// A tab page's parts; the page component derives from it.
struct InventoryPage {
    ChipsetArt art;
    std::vector<engine::Handle<engine::Image>> loadout_tabs;
    std::vector<std::string> tab_sprites;  // 0 normal, 1 selected
    // Their captions' colours, 0 normal, 1 selected: dark on the light grey face.
    std::vector<engine::Color> tab_label_colors{engine::Color::from_rgba8(0x1b, 0x1f, 0x3b),
                                                engine::Color::white()};
    std::vector<engine::Handle<engine::Image>> sort_buttons;
    std::vector<engine::Handle<ChipsetIconGroup>> slots;
    std::vector<engine::Handle<ChipsetIconGroup>> ready_buttons;
    engine::Handle<engine::ScrollView> ready_scroll;
    engine::Handle<engine::RectTransform> ready_content;
    float ready_row_height = 196;
    int ready_columns = 5;

    // The selected loadout's and order's tabs get sprite 1 and caption colour 1, the others 0.
    void highlight_tabs(int m_loadout, int m_sort) const;
    // Ready buttons below m_count are shown and drawn by m_draw (button, index); the
    // rest are hidden and the scrolled content fits the rows.
    void show_ready(int m_count, const std::function<void(ChipsetIconGroup&, int)>& m_draw) const;
    void scroll_ready_to_top() const;
    // Canvas centre of ready button m_index while it is shown, for the picker's copy of it.
    [[nodiscard]] std::optional<engine::Vec2> ready_center(int m_index) const;
    // Each line is written to the log once, after m_what.
    void log_once(const std::vector<std::string>& m_problems, const std::string& m_what);
    void visit_page_refs(engine::RefVisitor& m_visitor);

private:
    std::set<std::string> logged_;
};

// The art of a page, or none while the page is missing.
template <class Panel>
const ChipsetArt& art_of(const engine::Handle<Panel>& m_panel) {
    static const ChipsetArt none;
    const auto* panel = m_panel.get();
    return panel ? panel->art : none;
}

// The prefab fields of a page component (art, tab sprites, ready-list layout).
template <class Panel>
void page_fields(engine::ComponentTypeBuilder<Panel> m_builder) {
    using Names = std::vector<std::string>;
    using Colors = std::vector<engine::Color>;
    m_builder
        .template field<Names>("frame_sprites", [](Panel& p, Names v) { p.art.frame_sprites = std::move(v); })
        .template field<Names>("icon_sprites", [](Panel& p, Names v) { p.art.icon_sprites = std::move(v); })
        .template field<Colors>("gauge_colors", [](Panel& p, Colors v) { p.art.gauge_colors = std::move(v); })
        .template field<Colors>("grade_colors", [](Panel& p, Colors v) { p.art.grade_colors = std::move(v); })
        .field("tab_sprites", &Panel::tab_sprites)
        .field("tab_label_colors", &Panel::tab_label_colors)
        .field("ready_row_height", &Panel::ready_row_height)
        .field("ready_columns", &Panel::ready_columns);
}

}  // namespace chipstorm
