/*
 * Turns a list of points into one quad per visible segment. The points are brought to world space
 * and the whole line is measured first, so that width, colour and texture run by distance covered,
 * not by point index. Segments out of view add no quad but still count towards that distance, so
 * the visible part looks the same wherever the camera is.
 */
#include "platform/render/line_renderer.hpp"

#include <algorithm>

#include "platform/core/transform.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/render_queue.hpp"

namespace engine {

namespace {

float total_length(const std::vector<Vec2>& pts) {
    float len = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i) len += distance(pts[i - 1], pts[i]);
    return len;
}

}  // namespace

void LineRenderer::world_points(std::vector<Vec2>& out) const {
    out.clear();
    for (const Vec3& p : points_) out.push_back(world_space_ ? p.xy() : transform().transform_point(p).xy());
}

Rect LineRenderer::bounds() const {
    std::vector<Vec2> pts;
    world_points(pts);
    // Without points there is no pts[0] to start from, so the object's own position stands in.
    if (pts.empty()) return Rect::at(transform().position().xy());
    Rect r = Rect::at(pts[0]);
    for (Vec2 p : pts) r.expand(p);
    return r.inflated(std::max(start_width_, end_width_) * 0.5f);
}

void LineRenderer::append_draw_items(RenderQueue& queue, const Camera2D& camera) const {
    std::vector<Vec2>& pts = queue.scratch_points();
    world_points(pts);
    if (pts.size() < 2) return;
    const Rect view = camera.view_rect();
    const float length = total_length(pts);
    const float half_max = std::max(start_width_, end_width_) * 0.5f;
    float along = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1];
        Vec2 b = pts[i];
        float seg = distance(a, b);
        float t0 = length > 0.0f ? along / length : 0.0f;
        // Segments 1 and 3 long get t from 0 to 0.25 and from 0.25 to 1.
        along += seg;
        float t1 = length > 0.0f ? along / length : 1.0f;
        Rect seg_bounds = Rect::at(a);
        seg_bounds.expand(b);
        // A zero-length segment has no direction to divide out below. The bounds grow by half the
        // larger width, since an edge can show while the centre line is out of view.
        if (seg <= 0.0f || !seg_bounds.inflated(half_max).overlaps(view)) continue;

        Vec2 dir = (b - a) / seg;
        // A quarter turn to the left: for a segment running right, plus is the top edge and minus
        // the bottom.
        Vec2 normal{-dir.y, dir.x};
        Vec2 wa = normal * (engine::lerp(start_width_, end_width_, t0) * 0.5f);
        Vec2 wb = normal * (engine::lerp(start_width_, end_width_, t1) * 0.5f);
        float u0 = texture_offset_x_ + texture_scale_x_ * t0;
        float u1 = texture_offset_x_ + texture_scale_x_ * t1;
        Color ca = lerp(start_color_, end_color_, t0);
        Color cb = lerp(start_color_, end_color_, t1);

        DrawItem& item = queue.add(*this, DrawKind::line);
        item.texture = texture_;
        item.corners = {a - wa, b - wb, b + wb, a + wa};
        item.uvs = {Vec2{u0, 1.0f}, Vec2{u1, 1.0f}, Vec2{u1, 0.0f}, Vec2{u0, 0.0f}};
        item.colors = {ca, cb, cb, ca};
    }
}

}  // namespace engine
