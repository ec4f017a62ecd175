#pragma once
// The framed picture with name, description and option lines that the artifact
// offer, the artifact detail and the in-battle chipset detail show.

#include <string>

#include "platform/core/component_of.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class ArtifactCard : public engine::ComponentOf<ArtifactCard> {
public:
    engine::Handle<engine::Image> frame;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> name_text;
    engine::Handle<engine::Text> content_text;
    engine::Handle<engine::Text> option_text;

    void show(const std::string& m_frame, const std::string& m_icon, const std::string& m_name,
              const std::string& m_content, const std::string& m_option);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
