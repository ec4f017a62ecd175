/*
 * Answers a pointer query by walking the object tree afresh on each call. raycast_ui takes the
 * canvases in order, converts the screen point into each one's own space and lets hit_in search
 * that subtree; the first object found ends the search. Group state is passed down by value, so
 * one branch's canvas groups do not affect its siblings.
 */
#include "platform/ui/ui_raycast.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_blocker.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"

namespace engine {

namespace {

template <class T>
bool has_enabled(const GameObject& o) {
    for (const T* c : o.get_components<T>())
        if (c->enabled()) return true;
    return false;
}

bool is_target(const GameObject& o) {
    for (const Graphic* g : o.get_components<Graphic>())
        if (g->enabled() && g->raycast_target()) return true;
    return has_enabled<InputBlocker>(o);
}

GameObject* hit_in(GameObject& o, GroupState state, Vec2 p) {
    if (!o.active_in_hierarchy()) return nullptr;
    for (const CanvasGroup* g : o.get_components<CanvasGroup>()) state = state.then(g);
    if (!state.blocks_raycasts || state.alpha <= 0.0f) return nullptr;
    const RectTransform* rt = o.get_component<RectTransform>();
    // Tested before the children, so content scrolled out of the view cannot be hit even where its
    // own rect holds the point.
    if (rt && has_enabled<ScrollView>(o) && !rt->rect().contains(p)) return nullptr;
    // The loop tests i before decrementing it, so an object with no children ends at once without
    // unsigned wrap-around.
    for (std::size_t i = o.child_count(); i-- > 0;)
        if (GameObject* h = hit_in(o.child(i), state, p)) return h;
    if (rt && is_target(o) && rt->rect().contains(p)) return &o;
    return nullptr;
}

// An enabled canvas ends the descent, while a disabled one does not, so an enabled canvas below a
// disabled one is still collected.
void collect_canvases(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.active_in_hierarchy()) return;
    for (Canvas* c : o.get_components<Canvas>())
        if (c->enabled()) {
            out.push_back(c);
            return;  // nested canvases are part of this one
        }
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_canvases(o.child(i), out);
}

}  // namespace

std::vector<Canvas*> canvases_top_first(const Scene& scene) {
    std::vector<Canvas*> out;
    for (std::size_t i = 0; i < scene.root_count(); ++i) collect_canvases(scene.root(i), out);
    // Reversing before a stable sort settles ties: A 0, B 5, C 0 become C, B, A and then B, C, A.
    std::reverse(out.begin(), out.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order() > b->sort_order(); });
    return out;
}

GameObject* raycast_ui(const Scene& scene, Vec2 screen) {
    for (Canvas* c : canvases_top_first(scene)) {
        if (!c->receives_pointer()) continue;
        GameObject& root = c->game_object();
        // The walk starts at the canvas's own object, so group state from its parent upward has to
        // be supplied here.
        GroupState above = root.parent() ? group_state(*root.parent()) : GroupState{};
        if (GameObject* h = hit_in(root, above, c->screen_to_canvas(screen))) return h;
    }
    return nullptr;
}

}  // namespace engine
