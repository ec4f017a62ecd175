/*
 * Drives buttons and joysticks by feeding pointer input to the app and stepping frames, then
 * checks how the UI reacted. click tests its preconditions first, so those failures name a reason
 * before any input is sent, and confirms success through the input system's click counter.
 * drag_joystick leaves its touch held between calls until release_joystick lifts it.
 */
#include "platform/ui/ui_harness.hpp"

#include <algorithm>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace engine {

namespace {

// Touch id of the harness's joystick finger, apart from the clicking pointer (0).
constexpr int joystick_touch = 7;

UiResult fail(std::string reason) {
    return {false, std::move(reason)};
}

std::string path_of(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// An object with no Graphic of its own can still count as visible; one with graphics needs at
// least one that is enabled and not fully transparent. Without a rect or a canvas the on-screen
// test is passed over.
bool visible(const GameObject& o) {
    if (!o.active_in_hierarchy() || group_state(o).alpha <= 0.0f) return false;
    auto graphics = o.get_components<Graphic>();
    if (!graphics.empty() && std::none_of(graphics.begin(), graphics.end(), [](const Graphic* g) {
            return g->enabled() && g->color().a > 0.0f;
        }))
        return false;
    auto* rt = o.get_component<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    return !rt || !c || rt->rect().overlaps(c->rect());
}

std::optional<Vec2> screen_point(const RectTransform& rt, Vec2 canvas_point) {
    Canvas* c = rt.canvas();
    if (!c) return std::nullopt;
    return c->canvas_to_screen(canvas_point);
}

Joystick* first_joystick(Scene& scene) {
    for (GameObject* root : scene.roots())
        if (auto* j = root->get_component_in_children<Joystick>(); j && j->is_active_and_enabled()) return j;
    return nullptr;
}

// The held touch itself is the memory between drag calls; nothing is stored in the harness.
const Pointer* joystick_finger(HeadlessApp& app) {
    for (const Pointer& p : app.input().touches())
        if (p.id == joystick_touch && p.held) return &p;
    return nullptr;
}

}  // namespace

UiResult click(HeadlessApp& app, std::string_view path) {
    // Fetching the system also adds it when missing, so it exists before any frame is stepped.
    UiInputSystem& ui = ui_input_system(app.scene());
    std::string where(path);
    GameObject* o = app.find(path);
    if (!o) return fail("no object at " + where);
    if (!o->active_in_hierarchy()) return fail(where + " is inactive");
    auto* button = o->get_component<Button>();
    if (!button) return fail(where + " has no Button");
    if (!visible(*o)) return fail(where + " is not visible");
    if (!button->can_click()) return fail(where + " is not interactable");
    auto* rt = o->get_component<RectTransform>();
    auto screen = rt ? screen_point(*rt, rt->rect().center()) : std::nullopt;
    if (!screen) return fail(where + " is not on a canvas");

    GameObject* top = ui.hit(*screen);
    // The hit object may be a child of the button, such as its label, so the button is looked up
    // through the parents.
    Button* landing = top ? top->get_component_in_parent<Button>() : nullptr;
    if (!top) return fail(where + " has no raycast target under its centre");
    if (landing != button) return fail(where + " is covered by " + path_of(*top));

    // last_clicked alone could still name this button from an earlier click, so the counter has to
    // change as well.
    unsigned before = ui.click_serial();
    app.pointer_down(*screen);
    // The press and the release each get a frame of their own, so the input system handles them in
    // separate passes.
    app.step_frames(1);
    app.pointer_up(*screen);
    app.step_frames(1);
    if (ui.click_serial() == before || ui.last_clicked().get() != button)
        return fail("the click on " + where + " did not land");
    return {true, {}};
}

std::optional<UiText> text_of(HeadlessApp& app, std::string_view path) {
    GameObject* o = app.find(path);
    Text* t = o ? o->get_component_in_children<Text>(true) : nullptr;
    if (!t) return std::nullopt;
    return UiText{t->plain_text(), t->text()};
}

bool is_visible(HeadlessApp& app, std::string_view path) {
    GameObject* o = app.find(path);
    return o && visible(*o);
}

UiResult drag_joystick(HeadlessApp& app, Vec2 vector) {
    ui_input_system(app.scene());
    Joystick* j = first_joystick(app.scene());
    if (!j) return fail("no active joystick");
    auto* zone = j->game_object().get_component<RectTransform>();
    if (!zone) return fail("the joystick has no RectTransform");
    if (!joystick_finger(app)) {
        RectTransform* bg = j->background().get();
        // A fixed joystick is touched on its background when it has one; otherwise the touch
        // starts at the middle of the zone.
        Vec2 start = (j->mode() == JoystickMode::fixed && bg) ? bg->rect().center() : zone->rect().center();
        auto s = screen_point(*zone, start);
        if (!s) return fail("the joystick is not on a canvas");
        app.input().pointer_down(*s, joystick_touch);
        app.step_frames(1);
        if (!j->touched()) return fail("the joystick did not take the touch");
    }
    // A vector of {0.5, 0} with a handle range of 100 aims 50 canvas units along x from the
    // centre. The centre is read after the touch was taken, in case taking it moved the centre.
    auto target = screen_point(*zone, j->center() + vector * j->handle_range());
    app.input().pointer_move(*target, joystick_touch);
    app.step_frames(1);
    return {true, {}};
}

void release_joystick(HeadlessApp& app) {
    const Pointer* p = joystick_finger(app);
    if (!p) return;
    // Lifting at the touch's current position adds no movement to the release.
    app.input().pointer_up(p->position, joystick_touch);
    app.step_frames(1);
}

}  // namespace engine
