#pragma once
// The field event's screen: picture and title, the choice view (story text and
// up to three choice buttons, each with a "label" child) and the result view.

#include <vector>

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class EventPanel : public engine::ComponentOf<EventPanel> {
public:
    engine::Handle<engine::Image> picture;
    engine::Handle<engine::Text> title_text;
    ObjHandle choice_view;
    engine::Handle<engine::Text> content_text;
    std::vector<ObjHandle> choice_btns;
    ObjHandle result_view;
    engine::Handle<engine::Text> result_text;
    engine::Handle<engine::Text> result_lines;

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
