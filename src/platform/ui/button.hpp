#pragma once
// A clickable widget. The pointer lands on a graphic (the button's own image or
// any graphic below it, such as its label); the nearest Button at or above that
// graphic takes the press. A click is a press and release on the same button
// while it stays interactable. With a target graphic and tinting on, the graphic
// shows the normal, pressed or disabled tint.

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Graphic;

struct ButtonTints {
    Color normal = Color::white();
    Color pressed = Color::from_rgba8(200, 200, 200);
    Color disabled = Color::from_rgba8(200, 200, 200, 128);
};

class Button : public ComponentOf<Button> {
public:
    Button() = default;
    // A copy starts without handlers: they are wired by code for one particular button
    // (a list row, a pooled item), and a template's would fire for every copy.
    Button(const Button& other)
        : ComponentOf<Button>(other),
          target_graphic_(other.target_graphic_),
          tints_(other.tints_),
          interactable_(other.interactable_),
          tinting_(other.tinting_) {}

    [[nodiscard]] UiEvent& on_click() { return on_click_; }
    [[nodiscard]] bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    // Active, enabled, interactable, and no canvas group above says otherwise.
    [[nodiscard]] bool can_click() const;

    [[nodiscard]] const Handle<Graphic>& target_graphic() const { return target_graphic_; }
    void set_target_graphic(Handle<Graphic> g) { target_graphic_ = std::move(g); }
    [[nodiscard]] bool tinting() const { return tinting_; }
    void set_tinting(bool on) { tinting_ = on; }
    [[nodiscard]] ButtonTints& tints() { return tints_; }

    // Held down by a pointer right now (set by the UI input system).
    [[nodiscard]] bool pressed() const { return pressed_; }
    void set_pressed(bool on);
    // Calls the handlers, as a click does.
    void click() { on_click_.invoke(); }

    void on_enable() override { refresh_tint(); }
    void update() override { refresh_tint(); }
    void visit_refs(RefVisitor& v) override;

private:
    void refresh_tint();

    UiEvent on_click_;
    Handle<Graphic> target_graphic_;
    ButtonTints tints_;
    bool interactable_ = true;
    bool tinting_ = true;
    bool pressed_ = false;
};

}  // namespace engine
