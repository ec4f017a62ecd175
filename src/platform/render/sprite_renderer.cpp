/*
 * Turns size, pivot and transform into a world-space quad and queues it if it overlaps the view.
 * Culling runs in two stages: a square of half-width reach() around the object, then the box of
 * the real corners, which are then reused for the item.
 */
#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/render_queue.hpp"

namespace engine {

Rect bounds_of(const std::array<Vec2, 4>& corners) {
    // Starting from a real corner keeps the origin out of the bounds.
    Rect r = Rect::at(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i) r.expand(corners[i]);
    return r;
}

std::array<Vec2, 4> SpriteRenderer::world_corners() const {
    const Transform& t = transform();
    // The pivot is a fraction of the size: pivot (0.5, 0) with size (2, 1) spans x -1 to 1 and y 0
    // to 1.
    float x0 = -pivot_.x * size_.x;
    float y0 = -pivot_.y * size_.y;
    float x1 = x0 + size_.x;
    float y1 = y0 + size_.y;
    return {t.transform_point({x0, y0}).xy(), t.transform_point({x1, y0}).xy(),
            t.transform_point({x1, y1}).xy(), t.transform_point({x0, y1}).xy()};
}

Rect SpriteRenderer::bounds() const {
    return bounds_of(world_corners());
}

float SpriteRenderer::reach() const {
    Vec3 s = transform().lossy_scale();
    float scale = std::max(std::abs(s.x), std::abs(s.y));
    // Takes the longer side of the pivot: 0.25 on width 4 leaves 1 and 3, so x is 3. Too large a
    // reach costs only a corner test; too small a one would cull visible sprites.
    float x = std::max(pivot_.x, 1.0f - pivot_.x) * size_.x;
    float y = std::max(pivot_.y, 1.0f - pivot_.y) * size_.y;
    return scale * std::sqrt(x * x + y * y);
}

void SpriteRenderer::append_draw_items(RenderQueue& queue, const Camera2D& camera) const {
    // Most of a battle field is off screen: a cheap test around the object
    // spares those sprites the corner transforms.
    const Rect view = camera.view_rect();
    if (!Rect::at(transform().position().xy()).inflated(reach()).overlaps(view)) return;
    std::array<Vec2, 4> corners = world_corners();
    if (!bounds_of(corners).overlaps(view)) return;
    DrawItem& item = queue.add(*this, DrawKind::sprite);
    item.texture = sprite_;
    item.corners = corners;
    item.uvs = flipped_uvs(flip_x_, flip_y_);
    item.colors.fill(color_);
    item.flip_x = flip_x_;
    item.flip_y = flip_y_;
}

}  // namespace engine
