/*
 * Collects what a camera sees by walking the scene depth first, adds the combat texts, then sorts
 * everything into draw order. build() resets the counters that visit() and add() share:
 * tree_order_ numbers renderers across the walk, part_ numbers the items of one renderer.
 * Renderers call back into add() from append_draw_items() and fill in the item it returns.
 */
#include "platform/render/render_queue.hpp"

#include <algorithm>
#include <tuple>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

namespace {

bool draws_before(const DrawItem& a, const DrawItem& b) {
    // A later key counts only when the earlier ones tie: layer 0, order 5 draws before layer 1,
    // order 0. std::sort is not stable, so part is what keeps a renderer's items in the order
    // added.
    return std::tie(a.sorting_layer, a.sorting_order, a.tree_order, a.part) <
           std::tie(b.sorting_layer, b.sorting_order, b.tree_order, b.part);
}

// A text's box is only for culling and as its centre; the screen renderer lays
// the glyphs out around the centre.
Vec2 text_box(const FloatingText& t, float height) {
    return {height * 0.6f * static_cast<float>(t.text.size()), height};
}

}  // namespace

void RenderQueue::build(const Scene& scene, const Camera2D& camera) {
    items_.clear();
    tree_order_ = 0;
    current_ = nullptr;
    view_ = camera.view_rect();
    background_ = camera.background();
    for (std::size_t i = 0; i < scene.root_count(); ++i) visit(scene.root(i), camera);
    if (const CombatText* texts = scene.system<CombatText>()) add_texts(*texts);
    std::sort(items_.begin(), items_.end(), draws_before);
}

void RenderQueue::visit(const GameObject& object, const Camera2D& camera) {
    // Returning before the child loop leaves out the whole subtree.
    if (!object.active_in_hierarchy() || object.destroy_pending()) return;
    for (std::size_t i = 0; i < object.component_count(); ++i) {
        const auto* r = dynamic_cast<const Renderer*>(&object.component(i));
        if (!r) continue;
        // Counted before draws() is asked, so hiding a renderer does not renumber those after it.
        ++tree_order_;
        if (!r->draws()) continue;
        current_ = r;
        part_ = 0;
        r->append_draw_items(*this, camera);
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) visit(object.child(i), camera);
}

DrawItem& RenderQueue::add(const Renderer& renderer, DrawKind kind) {
    if (current_ != &renderer) {
        current_ = &renderer;
        part_ = 0;
    }
    // The reference is good only until items_ grows, so fill the item before the next add().
    DrawItem& item = items_.emplace_back();
    item.kind = kind;
    item.sorting_layer = renderer.sorting_layer();
    item.sorting_order = renderer.sorting_order();
    item.tree_order = tree_order_;
    item.part = part_++;
    item.material = renderer.material_slot().effective();
    return item;
}

void RenderQueue::add_texts(const CombatText& texts) {
    std::uint32_t n = 0;
    for (const FloatingText& t : texts.texts()) {
        const CombatTextStyle& style = texts.style_of(t);
        Rect box = Rect::from_center(t.position, text_box(t, style.height));
        if (!box.overlaps(view_)) continue;
        DrawItem& item = items_.emplace_back();
        item.kind = DrawKind::text;
        item.sorting_layer = combat_text_layer;
        item.part = n++;  // later texts on top
        item.corners = box.corners();
        item.uvs = flipped_uvs(false, false);
        item.colors.fill(t.color);
        item.text = t.text;
        item.text_height = style.height;
        item.bold = style.bold;
    }
}

}  // namespace engine
