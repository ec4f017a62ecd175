/*
 * Keeps a stat's marker on whichever layer is visible, judging by the overlay's own active flag at
 * each call.
 */
#include "lobby/stat_button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

bool StatButton::overlay_shown() const {
    const auto* obj = overlay.get();
    return obj && obj->active_self();
}

void StatButton::light(bool m_on) {
    auto* lit = (overlay_shown() ? overlay_marker : marker).get();
    auto* other = (overlay_shown() ? marker : overlay_marker).get();
    if (lit) lit->set_active(m_on);
    // The hidden layer's marker is cleared even when lighting, so none stays lit after the overlay
    // has been switched on or off between two calls.
    if (other) other->set_active(false);
}

void StatButton::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("icon", icon);
    m_visitor("name_text", name_text);
    m_visitor("level_text", level_text);
    m_visitor("overlay", overlay);
    m_visitor("marker", marker);
    m_visitor("overlay_marker", overlay_marker);
}

}  // namespace chipstorm
