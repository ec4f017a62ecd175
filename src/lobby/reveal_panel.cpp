/*
 * Switches the parts of a reveal screen on one at a time: hide_elements() blanks them, then the
 * caller brings them back by index. No progress is stored here, so the caller keeps the order and
 * the timing.
 */
#include "lobby/reveal_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

void RevealPanel::hide_elements() {
    for (const auto& e : elements)
        if (auto* obj = e.get()) obj->set_active(false);
}

void RevealPanel::show_element(int m_index) {
    // An index outside the list is ignored: with four elements, 4 does nothing. An unset element
    // keeps its place, so later indices do not shift.
    if (m_index < 0 || m_index >= static_cast<int>(elements.size())) return;
    if (auto* obj = elements[static_cast<std::size_t>(m_index)].get()) obj->set_active(true);
}

void RevealPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("elements", elements);
    m_visitor("heading_text", heading_text);
    m_visitor("title_text", title_text);
    m_visitor("content_text", content_text);
    m_visitor("kind_text", kind_text);
    m_visitor("frame_image", frame_image);
    m_visitor("icon_image", icon_image);
    m_visitor("picture_image", picture_image);
    m_visitor("close_btn", close_btn);
}

void register_reveal_panel(engine::ComponentRegistry& m_registry) {
    m_registry.add<RevealPanel>("RevealPanel");
}

}  // namespace chipstorm
