/*
 * Passes the pause screen's references to a visitor, keyed by member name, with the tab and slot
 * lists handed over whole; a reference added to the class needs its own entry to be visited.
 */
#include "battle/pause_panel.hpp"

#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void PausePanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("player_info_tab_imgs", player_info_tab_imgs);
    m_visitor("player_info_content_trs", player_info_content_trs);
    m_visitor("stat_tab_imgs", stat_tab_imgs);
    m_visitor("stat_content_trs", stat_content_trs);
    m_visitor("bernard_thumb", bernard_thumb);
    m_visitor("level_text", level_text);
    m_visitor("chipset_slots", chipset_slots);
    m_visitor("artifact_slots", artifact_slots);
    m_visitor("artifact_empty_note", artifact_empty_note);
}

}  // namespace chipstorm
