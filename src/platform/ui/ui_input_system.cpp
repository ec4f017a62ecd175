/*
 * Turns each frame's pointer state into button clicks, list scrolling and joystick input. A touch
 * going down creates a Press that remembers the button and scroll view under it, and begin_frame
 * then passes later positions to move and the lift to release. Once a press becomes a drag it
 * loses its button, so it can no longer click. Joysticks are processed last, from the same Input.
 */
#include "platform/ui/ui_input_system.hpp"

#include <algorithm>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/ui_raycast.hpp"

namespace engine {

namespace {
Button* button_at(GameObject* hit) {
    return hit ? hit->get_component_in_parent<Button>() : nullptr;
}
}  // namespace

GameObject* UiInputSystem::hit(Vec2 screen) const {
    return raycast_ui(scene(), screen);
}

UiInputSystem::Press* UiInputSystem::find_press(int id) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
    return it == presses_.end() ? nullptr : &*it;
}

void UiInputSystem::begin_frame() {
    const Input* input = scene().service<Input>();
    if (!input) return;
    for (const Pointer& p : input->touches()) {
        if (p.down) press(p);
        Press* pr = find_press(p.id);
        if (!pr) continue;
        // The move comes before the release, so a final jump past the threshold over a scroll view
        // ends as a drag, not a click.
        if (p.position != pr->last) move(*pr, p.position);
        if (!p.held) release(*pr, p.position);
    }
    // Presses whose touch vanished without a release (focus loss) just end.
    std::erase_if(presses_, [&](const Press& pr) {
        bool live = std::any_of(input->touches().begin(), input->touches().end(),
                                [&](const Pointer& p) { return p.id == pr.id && p.held; });
        if (!live)
            if (Button* b = pr.button.get()) b->set_pressed(false);
        return !live;
    });

    std::erase_if(joysticks_, [](const Handle<Joystick>& j) { return !j; });
    // Indexing stays valid if process adds to joysticks_, where iterators might not.
    for (std::size_t i = 0; i < joysticks_.size(); ++i)
        if (Joystick* j = joysticks_[i].get(); j && j->is_active_and_enabled()) j->process(*input, *this);
}

void UiInputSystem::press(const Pointer& p) {
    // A new down on an id that still has a press ends the old press first, which keeps one live
    // entry per touch.
    if (Press* old = find_press(p.id)) release(*old, p.position);
    Press pr{p.id, {}, {}, p.position, p.position, false};
    GameObject* target = hit(p.position);
    if (Button* b = button_at(target); b && b->can_click()) {
        pr.button = b->handle_as<Button>();
        b->set_pressed(true);
    }
    if (target)
        if (auto* s = target->get_component_in_parent<ScrollView>(); s && s->is_active_and_enabled())
            pr.scroll = s->handle_as<ScrollView>();
    presses_.push_back(pr);
}

void UiInputSystem::move(Press& pr, Vec2 position) {
    if (!pr.dragging && pr.scroll && distance(position, pr.start) > drag_threshold_) {
        pr.dragging = true;
        // The scroll takes the gesture; the button it started on must not click.
        if (Button* b = pr.button.get()) b->set_pressed(false);
        pr.button.reset();
        // Going back to the start keeps the distance covered before the threshold: with a
        // threshold of 10, start y 100, last 94 and now 85, the list moves by 15 instead of 9.
        pr.last = pr.start;
    }
    if (pr.dragging)
        if (ScrollView* s = pr.scroll.get()) s->drag_by(position - pr.last);
    pr.last = position;
}

void UiInputSystem::release(Press& pr, Vec2 position) {
    Button* b = pr.button.get();
    if (b) b->set_pressed(false);
    // The pointer must lift over the same button, and it must still be clickable. The serial and
    // last_clicked_ are updated before click() runs, so handlers already see the new values.
    if (b && b->can_click() && button_at(hit(position)) == b) {
        last_clicked_ = pr.button;
        ++click_serial_;
        b->click();
    }
    // The entry is not erased here: id -1 parts it from its touch, and the sweep in begin_frame
    // drops it.
    pr.button.reset();
    pr.scroll.reset();
    pr.id = -1;
}

UiInputSystem& ui_input_system(Scene& scene) {
    if (auto* s = scene.system<UiInputSystem>()) return *s;
    return scene.add_system<UiInputSystem>();
}

}  // namespace engine
