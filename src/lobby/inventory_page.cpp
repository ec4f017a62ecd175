#include "lobby/inventory_page.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace chipstorm {

void highlight_tabs(const std::vector<engine::Handle<engine::Image>>& m_tabs,
                    const std::vector<std::string>& m_sprites, int m_selected) {
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        auto* img = m_tabs[static_cast<std::size_t>(i)].get();
        const std::size_t look = i == m_selected ? 1 : 0;
        if (img && look < m_sprites.size()) img->set_sprite(m_sprites[look]);
    }
}

void fit_ready_content(const engine::Handle<engine::RectTransform>& m_content, int m_count, int m_columns,
                       float m_row_height) {
    auto* content = m_content.get();
    if (!content) return;
    const int columns = std::max(1, m_columns);
    const int rows = (m_count + columns - 1) / columns;
    content->set_size_delta({content->size_delta().x, static_cast<float>(rows) * m_row_height});
}

std::optional<engine::Vec2> button_center(const std::vector<engine::Handle<ChipsetIconGroup>>& m_buttons,
                                          int m_index) {
    if (m_index < 0 || m_index >= static_cast<int>(m_buttons.size())) return std::nullopt;
    const auto* button = m_buttons[static_cast<std::size_t>(m_index)].get();
    const auto* rt = button ? button->game_object().get_component<engine::RectTransform>() : nullptr;
    if (!rt || !button->game_object().active_in_hierarchy()) return std::nullopt;
    return rt->rect().center();
}

}  // namespace chipstorm
