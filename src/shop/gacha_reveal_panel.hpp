#pragma once
// The single-box reveal: the box opens, the item comes out, its class effect,
// name and description follow, then the continue control (and skip while more
// boxes wait). Elements, in the order they appear: 1 box, 2 class effect group,
// 3 the item with its copies label, 4 continue, 5 name, 6 description, 7 skip.

#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "shop/gacha_item_look.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace chipstorm {

class GachaRevealPanel : public engine::ComponentOf<GachaRevealPanel> {
public:
    static constexpr float box_wait = 0.35f;
    static constexpr float item_wait = 0.15f;
    static constexpr float out_wait = 0.35f;
    static constexpr float text_wait = 0.3f;

    std::vector<engine::Handle<engine::GameObject>> elements;
    std::vector<engine::Handle<engine::GameObject>> class_effects;
    engine::Handle<engine::Image> box_image;
    engine::Handle<engine::Image> lid_image;
    engine::Handle<engine::Image> frame_image;
    engine::Handle<engine::Image> icon_image;
    engine::Handle<engine::Text> copies_text;
    engine::Handle<engine::Text> name_text;
    engine::Handle<engine::Text> desc_text;

    void show(const GachaItemLook& m_look, bool m_more_waiting);
    void hide();
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    engine::Routine reveal(bool m_more_waiting);
    void show_element(std::size_t m_index, bool m_on);
    engine::Vec2 lid_home_{0.0f, 0.0f};
    bool lid_home_known_ = false;
};

}  // namespace chipstorm
