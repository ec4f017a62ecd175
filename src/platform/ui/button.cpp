/*
 * Decides whether a button can be clicked and pushes the matching tint to its target graphic.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

bool Button::can_click() const {
    return attached() && is_active_and_enabled() && interactable_ && group_state(game_object()).interactable;
}

void Button::visit_refs(RefVisitor& v) {
    v("target_graphic", target_graphic_);
}

void Button::set_pressed(bool on) {
    pressed_ = on;
    refresh_tint();
}

// Runs on enable, on each update and on a press change, so a canvas group switched off above shows
// here without notifying the button.
void Button::refresh_tint() {
    Graphic* g = target_graphic_.get();
    if (!g || !tinting_) return;
    if (!can_click())
        g->set_tint(tints_.disabled);
    else
        g->set_tint(pressed_ ? tints_.pressed : tints_.normal);
}

}  // namespace engine
