#pragma once
// Pointer dispatch for the UI, run at the start of every frame once input is in:
// each new touch presses the topmost widget under it (see ui_raycast.hpp), the
// nearest Button at or above that widget takes the press, and releasing over
// the same, still interactable button clicks it. A touch that starts in a scroll
// view and moves past the drag threshold scrolls it instead. Joysticks are fed
// after the widgets, in the same frame, so a release zeroes their output before
// any update reads it.

#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene_system.hpp"

namespace engine {

class Button;
class GameObject;
class Joystick;
class ScrollView;
struct Pointer;

class UiInputSystem : public SceneSystem {
public:
    void begin_frame() override;

    // Topmost widget under a screen point; nullptr over no UI.
    [[nodiscard]] GameObject* hit(Vec2 screen) const;
    // For the battle: a touch here belongs to the UI, not to the field or the joystick.
    [[nodiscard]] bool is_pointer_over_ui(Vec2 screen) const { return hit(screen) != nullptr; }

    // The button that took the latest click, and how many clicks have landed so far.
    [[nodiscard]] const Handle<Button>& last_clicked() const { return last_clicked_; }
    [[nodiscard]] unsigned click_serial() const { return click_serial_; }

    // Screen pixels a touch must travel before it counts as a drag.
    [[nodiscard]] float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels; }

    void add_joystick(Handle<Joystick> joystick) { joysticks_.push_back(std::move(joystick)); }

private:
    struct Press {
        int id = 0;
        Handle<Button> button;
        Handle<ScrollView> scroll;
        Vec2 start;
        Vec2 last;
        bool dragging = false;
    };

    void press(const Pointer& p);
    void move(Press& press, Vec2 position);
    void release(Press& press, Vec2 position);
    Press* find_press(int id);

    std::vector<Press> presses_;
    std::vector<Handle<Joystick>> joysticks_;
    Handle<Button> last_clicked_;
    unsigned click_serial_ = 0;
    float drag_threshold_ = 10.0f;
};

// The scene's UI input system, added on first use.
UiInputSystem& ui_input_system(Scene& scene);

}  // namespace engine
