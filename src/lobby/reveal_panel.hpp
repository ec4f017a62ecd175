#pragma once
// A reveal screen after a first clear (new chapter, chipset or drone, feature):
// its elements in the order they appear, the texts and pictures to fill and the
// close button. The lobby plays the timing.

#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

class RevealPanel : public engine::ComponentOf<RevealPanel> {
public:
    std::vector<engine::Handle<engine::GameObject>> elements;
    engine::Handle<engine::Text> heading_text;
    engine::Handle<engine::Text> title_text;
    engine::Handle<engine::Text> content_text;
    engine::Handle<engine::Text> kind_text;
    engine::Handle<engine::Image> frame_image;
    engine::Handle<engine::Image> icon_image;
    engine::Handle<engine::Image> picture_image;
    engine::Handle<engine::Button> close_btn;

    void hide_elements();
    void show_element(int m_index);
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

void register_reveal_panel(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
