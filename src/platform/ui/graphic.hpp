#pragma once
// Base of the widgets that draw (Image, Text): a colour, a tint that a Button
// drives without touching the colour the game set, and whether the widget can
// be hit by the pointer.

#include "platform/core/component.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Graphic : public Component {
public:
    [[nodiscard]] Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // Alpha only, the way fades change it.
    void set_alpha(float a) { color_.a = a; }
    [[nodiscard]] Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }
    [[nodiscard]] bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) { raycast_target_ = on; }

    // Colour times tint times the alpha of the canvas groups above.
    [[nodiscard]] Color draw_color() const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycast_target_ = true;
};

}  // namespace engine
