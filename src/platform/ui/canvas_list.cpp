/*
 * Keeps handles to a scene's canvases in a list held as a scene service, which the first canvas to
 * wake creates. The stored order is wake order, so top_level filters the entries and sorts them by
 * tree position on each call.
 */
#include "platform/ui/canvas_list.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

namespace {

// Where an object's component sits in a preorder walk: sibling indices from its root down,
// then the component's index on the object.
std::vector<std::size_t> tree_key(const Canvas& canvas) {
    std::vector<std::size_t> key;
    const GameObject& object = canvas.game_object();
    for (std::size_t i = 0; i < object.component_count(); ++i)
        if (&object.component(i) == &canvas) key.push_back(i);
    // Collected from the leaf up, then reversed: component 2 on the second child of the first root
    // pushes 2, 1, 0 and becomes 0, 1, 2, so comparing keys decides at the root first.
    for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->sibling_index());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

CanvasList& CanvasList::of(Scene& scene) {
    if (CanvasList* list = scene.service<CanvasList>()) return *list;
    auto list = std::make_shared<CanvasList>();
    CanvasList& ref = *list;
    scene.set_service(std::move(list));
    return ref;
}

const CanvasList* CanvasList::find(const Scene& scene) {
    return scene.service<CanvasList>();
}

void CanvasList::add(Canvas& canvas) {
    canvases_.push_back(canvas.handle_as<Canvas>());
}

void CanvasList::remove(const Canvas& canvas) {
    // Handles that no longer resolve are swept out in the same pass.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

void CanvasList::top_level(std::vector<const Canvas*>& out) const {
    std::vector<std::pair<std::vector<std::size_t>, const Canvas*>> found;
    for (const Handle<Canvas>& h : canvases_) {
        const Canvas* canvas = h.get();
        if (!canvas || !canvas->is_active_and_enabled()) continue;
        const GameObject* parent = canvas->game_object().parent();
        // The search starts at the parent, so a canvas doesn't find itself and several on one
        // object can all pass.
        if (parent && parent->get_component_in_parent<Canvas>()) continue;
        found.emplace_back(tree_key(*canvas), canvas);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Appends without clearing, so entries the caller already has in out stay in front.
    for (const auto& f : found) out.push_back(f.second);
}

}  // namespace engine
