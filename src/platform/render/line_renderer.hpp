#pragma once
// A strip through a list of points: laser beams, tesla arcs. Each segment is
// one quad, its width running from start_width to end_width along the line.
// The texture's u runs texture_offset_x + texture_scale_x * t over the whole
// line (t from 0 to 1), so scaling repeats the texture and moving the offset
// scrolls it along a beam.

#include <string>
#include <vector>

#include "platform/render/color.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

class LineRenderer : public RendererOf<LineRenderer> {
public:
    [[nodiscard]] const std::vector<Vec3>& positions() const { return points_; }
    void set_positions(std::vector<Vec3> points) { points_ = std::move(points); }
    [[nodiscard]] std::size_t position_count() const { return points_.size(); }
    // New points start at the origin; existing ones stay.
    void set_position_count(std::size_t n) { points_.resize(n); }
    // Ignored for an index past the end.
    void set_position(std::size_t i, Vec3 p) {
        if (i < points_.size()) points_[i] = p;
    }
    // World space (the default) takes points as they are; local space moves
    // them with the object.
    [[nodiscard]] bool use_world_space() const { return world_space_; }
    void set_use_world_space(bool on) { world_space_ = on; }

    [[nodiscard]] float start_width() const { return start_width_; }
    [[nodiscard]] float end_width() const { return end_width_; }
    void set_width(float start, float end) {
        start_width_ = start;
        end_width_ = end;
    }
    void set_width(float w) { set_width(w, w); }
    [[nodiscard]] Color start_color() const { return start_color_; }
    [[nodiscard]] Color end_color() const { return end_color_; }
    void set_colors(Color start, Color end) {
        start_color_ = start;
        end_color_ = end;
    }
    void set_color(Color c) { set_colors(c, c); }

    [[nodiscard]] const std::string& texture() const { return texture_; }
    void set_texture(std::string name) { texture_ = std::move(name); }
    [[nodiscard]] float texture_scale_x() const { return texture_scale_x_; }
    void set_texture_scale_x(float s) { texture_scale_x_ = s; }
    [[nodiscard]] float texture_offset_x() const { return texture_offset_x_; }
    void set_texture_offset_x(float o) { texture_offset_x_ = o; }

    // The points in world space, written into out (cleared first).
    void world_points(std::vector<Vec2>& out) const;
    [[nodiscard]] Rect bounds() const override;
    void append_draw_items(RenderQueue& queue, const Camera2D& camera) const override;

private:
    std::vector<Vec3> points_;
    bool world_space_ = true;
    float start_width_ = 0.1f;
    float end_width_ = 0.1f;
    Color start_color_ = Color::white();
    Color end_color_ = Color::white();
    std::string texture_;
    float texture_scale_x_ = 1.0f;
    float texture_offset_x_ = 0.0f;
};

}  // namespace engine
