/*
 * Passes the panel's references to a visitor, keyed by member name; a reference added to the class
 * needs its own entry to be visited.
 */
#include "battle/event_panel.hpp"

#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void EventPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("picture", picture);
    m_visitor("title_text", title_text);
    m_visitor("choice_view", choice_view);
    m_visitor("content_text", content_text);
    m_visitor("choice_btns", choice_btns);
    m_visitor("result_view", result_view);
    m_visitor("result_text", result_text);
    m_visitor("result_lines", result_lines);
}

}  // namespace chipstorm
