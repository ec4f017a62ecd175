#pragma once
// What the chipset and the drone tab pages draw alike: their tab buttons, the
// ready list's height, a button's place for the picker's copy, and their art
// as prefab fields.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lobby/chipset_icon_group.hpp"
#include "platform/core/math.hpp"
#include "platform/prefab/component_type.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

namespace chipstorm {

// Tab m_selected gets sprite 1 of m_sprites, the others sprite 0.
void highlight_tabs(const std::vector<engine::Handle<engine::Image>>& m_tabs,
                    const std::vector<std::string>& m_sprites, int m_selected);
// The scrolled content fits m_count buttons in rows of m_columns.
void fit_ready_content(const engine::Handle<engine::RectTransform>& m_content, int m_count, int m_columns,
                       float m_row_height);
// Canvas centre of button m_index while it is shown.
[[nodiscard]] std::optional<engine::Vec2> button_center(
    const std::vector<engine::Handle<ChipsetIconGroup>>& m_buttons, int m_index);

// The art fields of a page component whose ChipsetArt is its member `art`.
template <class Panel>
engine::ComponentTypeBuilder<Panel>& art_fields(engine::ComponentTypeBuilder<Panel>& m_builder) {
    using Names = std::vector<std::string>;
    using Colors = std::vector<engine::Color>;
    return m_builder
        .template field<Names>("frame_sprites", [](Panel& p, Names v) { p.art.frame_sprites = std::move(v); })
        .template field<Names>("icon_sprites", [](Panel& p, Names v) { p.art.icon_sprites = std::move(v); })
        .template field<Colors>("gauge_colors", [](Panel& p, Colors v) { p.art.gauge_colors = std::move(v); })
        .template field<Colors>("grade_colors",
                                [](Panel& p, Colors v) { p.art.grade_colors = std::move(v); });
}

}  // namespace chipstorm
