/*
 * Works out a widget's final colour; a detached widget skips the group alpha.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace engine {

Color Graphic::draw_color() const {
    Color c = color_ * tint_;
    if (attached()) c.a *= group_state(game_object()).alpha;
    return c;
}

}  // namespace engine
