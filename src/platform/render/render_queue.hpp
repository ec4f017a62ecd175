#pragma once
// Everything one camera sees this frame, as plain draw items in draw order:
// by sorting layer, then sorting order, then the renderer's place in a
// depth-first walk of the scene (later objects on top), then the part inside
// the renderer. Combat texts come last, above the whole world. Rebuilding
// reuses the item storage, so a steady scene allocates nothing per frame.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/draw_item.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Camera2D;
class CombatText;
class GameObject;
class Renderer;
class Scene;

class RenderQueue {
public:
    // Combat texts are drawn in this layer, above any sprite.
    static constexpr int combat_text_layer = 1 << 30;

    void build(const Scene& scene, const Camera2D& camera);

    [[nodiscard]] std::span<const DrawItem> items() const { return items_; }
    [[nodiscard]] const Rect& view() const { return view_; }
    [[nodiscard]] Color background() const { return background_; }

    // For renderers while the queue is built: a new item keyed to the renderer,
    // with its material; parts count up from 0 per renderer.
    DrawItem& add(const Renderer& renderer, DrawKind kind);
    // Reused scratch space for a renderer's world points.
    std::vector<Vec2>& scratch_points() { return scratch_; }

private:
    void visit(const GameObject& object, const Camera2D& camera);
    void add_texts(const CombatText& texts);

    std::vector<DrawItem> items_;
    std::vector<Vec2> scratch_;
    Rect view_;
    Color background_;
    std::uint32_t tree_order_ = 0;
    std::uint32_t part_ = 0;
    const Renderer* current_ = nullptr;  // the renderer whose parts are being added
};

}  // namespace engine
