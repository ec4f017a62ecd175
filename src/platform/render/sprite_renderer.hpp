#pragma once
// A textured quad on its object. The sprite is named by its path under
// sprites/ without extension ("monster/slime_01"); size is in world units
// before the object's scale, and pixels_per_unit tells the rasteriser how
// finely to render the image for that size.

#include <array>
#include <string>

#include "platform/render/color.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public RendererOf<SpriteRenderer> {
public:
    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }
    [[nodiscard]] Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // Flips mirror the image inside its quad; the quad itself does not move.
    [[nodiscard]] bool flip_x() const { return flip_x_; }
    void set_flip_x(bool on) { flip_x_ = on; }
    [[nodiscard]] bool flip_y() const { return flip_y_; }
    void set_flip_y(bool on) { flip_y_ = on; }

    [[nodiscard]] Vec2 size() const { return size_; }
    void set_size(Vec2 world_units) { size_ = world_units; }
    // (0.5, 0.5) centres the quad on the object; (0, 0) puts its bottom left there.
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 pivot) { pivot_ = pivot; }
    [[nodiscard]] float pixels_per_unit() const { return pixels_per_unit_; }
    void set_pixels_per_unit(float ppu) { pixels_per_unit_ = ppu > 0.0f ? ppu : pixels_per_unit_; }

    // Bottom-left, bottom-right, top-right, top-left in world space.
    [[nodiscard]] std::array<Vec2, 4> world_corners() const;
    [[nodiscard]] Rect bounds() const override;
    void append_draw_items(RenderQueue& queue, const Camera2D& camera) const override;

private:
    // Farthest a corner can be from the object's position, whatever the rotation.
    [[nodiscard]] float reach() const;

    std::string sprite_;
    Color color_ = Color::white();
    bool flip_x_ = false;
    bool flip_y_ = false;
    Vec2 size_ = Vec2::one();
    Vec2 pivot_{0.5f, 0.5f};
    float pixels_per_unit_ = 100.0f;
};

// The bounds of four corners.
Rect bounds_of(const std::array<Vec2, 4>& corners);

}  // namespace engine
