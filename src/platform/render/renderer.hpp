#pragma once
// Base of everything the world pass draws: sorting, the visible flag and the
// material. The render queue walks the scene and asks each renderer that
// draws to append its items.

#include <cstdint>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/component_of.hpp"
#include "platform/render/material_slot.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Camera2D;
class RenderQueue;

class Renderer : public Component {
public:
    [[nodiscard]] int sorting_layer() const { return sorting_layer_; }
    void set_sorting_layer(int layer) { sorting_layer_ = layer; }
    [[nodiscard]] int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }
    [[nodiscard]] bool visible() const { return visible_; }
    void set_visible(bool on) { visible_ = on; }

    // Visible, enabled and on an active object.
    [[nodiscard]] bool draws() const { return visible_ && is_active_and_enabled(); }
    // World-space bounds of what it would draw now.
    [[nodiscard]] virtual Rect bounds() const = 0;
    [[nodiscard]] bool is_visible_in(const Camera2D& camera) const;

    [[nodiscard]] MaterialSlot& material_slot() { return material_; }
    [[nodiscard]] const MaterialSlot& material_slot() const { return material_; }
    // This renderer's own copy (made on first use), like an instance material.
    Material& material() { return material_.instance(); }
    [[nodiscard]] const std::shared_ptr<Material>& shared_material() const { return material_.shared(); }
    void set_shared_material(std::shared_ptr<Material> m) { material_.set_shared(std::move(m)); }

    // Adds the parts that overlap the camera's view; called only while draws().
    virtual void append_draw_items(RenderQueue& queue, const Camera2D& camera) const = 0;

private:
    int sorting_layer_ = 0;
    int sorting_order_ = 0;
    bool visible_ = true;
    MaterialSlot material_;
};

// Like ComponentOf, for renderers: makes D copyable by Scene::instantiate.
template <class D>
class RendererOf : public ComponentOf<D, Renderer> {};

}  // namespace engine
