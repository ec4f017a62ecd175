/*
 * Draws the parts that the two tab pages share, working from handles and art the prefab supplies.
 * The deriving page decides what is selected and how many entries are ready, and passes a callback
 * that draws one entry. The ready list is a fixed set of buttons that are switched on or off and
 * redrawn, and the scrolled area is resized to match. Apart from the set of problems already
 * logged, nothing is remembered between calls.
 */
#include "lobby/inventory_page.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

void highlight_one_row(const std::vector<engine::Handle<engine::Image>>& m_tabs,
                       const std::vector<std::string>& m_sprites, const std::vector<engine::Color>& m_colors,
                       int m_selected) {
    // A missing tab is skipped but still counts as a position, so the others keep their index. A
    // selection outside the list leaves all tabs with the normal look.
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        auto* img = m_tabs[static_cast<std::size_t>(i)].get();
        if (!img) continue;
        const std::size_t look = i == m_selected ? 1 : 0;
        // An art list too short for this look leaves the sprite as it is.
        if (look < m_sprites.size()) img->set_sprite(m_sprites[look]);
        if (auto* caption = img->game_object().get_component_in_children<engine::Text>(true);
            caption && look < m_colors.size())
            caption->set_color(m_colors[look]);
    }
}

}  // namespace

void InventoryPage::highlight_tabs(int m_loadout, int m_sort) const {
    highlight_one_row(loadout_tabs, tab_sprites, tab_label_colors, m_loadout);
    highlight_one_row(sort_buttons, tab_sprites, tab_label_colors, m_sort);
}

void InventoryPage::show_ready(int m_count, const std::function<void(ChipsetIconGroup&, int)>& m_draw) const {
    for (int k = 0; k < static_cast<int>(ready_buttons.size()); ++k) {
        auto* button = ready_buttons[static_cast<std::size_t>(k)].get();
        if (!button) continue;
        const bool used = k < m_count;
        // The button is switched on before m_draw runs, so the callback works on an active object;
        // unused buttons are never passed to it.
        button->game_object().set_active(used);
        if (used) m_draw(*button, k);
    }
    auto* content = ready_content.get();
    if (!content) return;
    // Keeps the division below valid if a prefab sets ready_columns to 0.
    const int columns = std::max(1, ready_columns);
    // Rounds up: 11 entries in 5 columns give 15 / 5 = 3 rows, 588 high at the default row height,
    // and no entries give height 0.
    const int rows = (m_count + columns - 1) / columns;
    content->set_size_delta({content->size_delta().x, static_cast<float>(rows) * ready_row_height});
}

void InventoryPage::scroll_ready_to_top() const {
    if (auto* scroll = ready_scroll.get()) scroll->scroll_to_top();
}

std::optional<engine::Vec2> InventoryPage::ready_center(int m_index) const {
    if (m_index < 0 || m_index >= static_cast<int>(ready_buttons.size())) return std::nullopt;
    const auto* button = ready_buttons[static_cast<std::size_t>(m_index)].get();
    const auto* rt = button ? button->game_object().get_component<engine::RectTransform>() : nullptr;
    // Testing rt also covers a missing button, as rt is null in that case. A button under a hidden
    // parent counts as not shown.
    if (!rt || !button->game_object().active_in_hierarchy()) return std::nullopt;
    return rt->rect().center();
}

void InventoryPage::log_once(const std::vector<std::string>& m_problems, const std::string& m_what) {
    for (const auto& problem : m_problems) {
        // Only the problem text is the key, so the same line under another m_what is not logged
        // again by this page.
        if (logged_.insert(problem).second) engine::log_error(m_what + problem);
    }
}

// Meant to be called from the deriving component's visit_refs, as this struct is no component
// itself; plain settings go through page_fields.
void InventoryPage::visit_page_refs(engine::RefVisitor& m_visitor) {
    m_visitor("loadout_tabs", loadout_tabs);
    m_visitor("sort_buttons", sort_buttons);
    m_visitor("slots", slots);
    m_visitor("ready_buttons", ready_buttons);
    m_visitor("ready_scroll", ready_scroll);
    m_visitor("ready_content", ready_content);
}

}  // namespace chipstorm
