/*
 * Fills a card's widgets from plain strings and passes the handles of those same widgets to the
 * engine's reference visitor, each under its own field name.
 */
#include "battle/artifact_card.hpp"

#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void ArtifactCard::show(const std::string& m_frame, const std::string& m_icon, const std::string& m_name,
                        const std::string& m_content, const std::string& m_option) {
    // Each handle is tested on its own, so one that resolves to null leaves its line out without
    // stopping the rest.
    if (auto* f = frame.get()) f->set_sprite(m_frame);
    if (auto* i = icon.get()) i->set_sprite(m_icon);
    if (auto* t = name_text.get()) t->set_text(m_name);
    if (auto* t = content_text.get()) t->set_text(m_content);
    if (auto* t = option_text.get()) t->set_text(m_option);
}

void ArtifactCard::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("frame", frame);
    m_visitor("icon", icon);
    m_visitor("name_text", name_text);
    m_visitor("content_text", content_text);
    m_visitor("option_text", option_text);
}

}  // namespace chipstorm
