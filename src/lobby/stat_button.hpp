#pragma once
// One stat of the roulette board: icon, name, level, the undiscovered
// overlay and the roulette's marker (on the overlay while it shows).

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

class StatButton : public engine::ComponentOf<StatButton> {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> name_text;
    engine::Handle<engine::Text> level_text;
    engine::Handle<engine::GameObject> overlay;
    engine::Handle<engine::GameObject> marker;
    engine::Handle<engine::GameObject> overlay_marker;

    [[nodiscard]] bool overlay_shown() const;
    // Lights or clears the marker the player sees: the overlay's while it shows.
    void light(bool m_on);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
