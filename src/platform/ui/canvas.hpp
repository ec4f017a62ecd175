#pragma once
// Root of a UI tree. Layout happens in canvas units.
//
// A screen canvas (the default) lays out at a reference resolution (portrait
// 1080x1920) and scales that to the screen, blending between matching the width
// (match 0) and the height (match 1) in log space, so one layout fits phones and
// desktop windows of any shape. Canvases with a higher sort order draw, and take
// the pointer, above lower ones.
//
// A world canvas is a panel of world_size canvas units that hangs in the world at
// its object's world position (its pivot there), pixels_per_unit canvas units to
// a world unit, drawn through the main camera in the world pass. It follows the
// position and the size of the scale of its object but stays upright and never
// mirrored, so a bar under a robot that turns (y 180) or spins still reads left
// to right. It takes the pointer only when asked.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace engine {

class Camera2D;

// Screen pixels per canvas unit.
float canvas_scale(Vec2 screen, Vec2 reference, float match);

enum class CanvasMode { screen, world };

// Canvas units to screen pixels. Canvases never turn on screen, so this is a
// scale per axis plus where the canvas origin lands (screen y runs down).
struct CanvasScreenMap {
    Vec2 origin;
    Vec2 scale = Vec2::one();
    [[nodiscard]] Vec2 to_screen(Vec2 p) const {
        return {origin.x + p.x * scale.x, origin.y - p.y * scale.y};
    }
    [[nodiscard]] Vec2 to_canvas(Vec2 s) const;
};

class Canvas : public ComponentOf<Canvas> {
public:
    // Joins and leaves the scene's CanvasList.
    void awake() override;
    void on_destroy() override;

    [[nodiscard]] CanvasMode mode() const { return mode_; }
    void set_mode(CanvasMode mode) { mode_ = mode; }
    [[nodiscard]] bool world_space() const { return mode_ == CanvasMode::world; }

    [[nodiscard]] Vec2 reference_resolution() const { return reference_; }
    void set_reference_resolution(Vec2 r) { reference_ = r; }
    [[nodiscard]] float match() const { return match_; }
    void set_match(float m) { match_ = clamp01(m); }
    // Expand: instead of match, the smaller of the width and height scales, so the whole
    // reference rect is always on screen and the canvas grows along the other axis.
    [[nodiscard]] bool expand() const { return expand_; }
    void set_expand(bool on) { expand_ = on; }
    [[nodiscard]] int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }

    // World canvases only.
    [[nodiscard]] Vec2 world_size() const { return world_size_; }
    void set_world_size(Vec2 size) { world_size_ = size; }
    // The point of the canvas rect (0..1 each way) that sits on the object's position.
    [[nodiscard]] Vec2 world_pivot() const { return world_pivot_; }
    void set_world_pivot(Vec2 pivot) { world_pivot_ = pivot; }
    // Canvas units per world unit; non-positive or NaN values are ignored.
    [[nodiscard]] float pixels_per_unit() const { return pixels_per_unit_; }
    void set_pixels_per_unit(float ppu) {
        if (ppu > 0.0f) pixels_per_unit_ = ppu;
    }
    // Screen canvases always take the pointer; world canvases only when this is on.
    [[nodiscard]] bool receives_pointer() const { return mode_ == CanvasMode::screen || pointer_input_; }
    void set_pointer_input(bool on) { pointer_input_ = on; }
    // A world canvas: mode, size and scale in one go.
    void set_world_space(Vec2 size, float pixels_per_unit, Vec2 pivot = {0.5f, 0.5f});

    // Screen size from the Input service; the reference resolution without one.
    [[nodiscard]] Vec2 screen_size() const;
    // Screen pixels per canvas unit (vertically, for a world canvas).
    [[nodiscard]] float scale_factor() const;
    // Screen: the whole screen in canvas units. World: (0, 0) to world_size.
    [[nodiscard]] Rect rect() const;

    // World canvases: canvas units to world space, and the canvas rect in the world.
    [[nodiscard]] Vec2 canvas_to_world(Vec2 point) const;
    [[nodiscard]] Rect world_rect() const;
    // The camera a world canvas is seen through (the scene's main camera), or nullptr.
    [[nodiscard]] const Camera2D* camera() const;

    // Worked out once per frame by whoever maps many points. A world canvas
    // without a camera maps as if nothing showed (scale zero).
    [[nodiscard]] CanvasScreenMap screen_map() const;
    // The same through a camera the caller already has (a world canvas); screen canvases ignore it.
    [[nodiscard]] CanvasScreenMap screen_map(const Camera2D& camera) const;
    // Screen pixels (origin top left, y down) to canvas units (origin bottom left, y up).
    [[nodiscard]] Vec2 screen_to_canvas(Vec2 screen) const { return screen_map().to_canvas(screen); }
    [[nodiscard]] Vec2 canvas_to_screen(Vec2 point) const { return screen_map().to_screen(point); }

private:
    // World units per canvas unit on each axis, from the object's scale (never negative).
    [[nodiscard]] Vec2 world_per_unit() const;
    // A screen canvas's pixels per canvas unit, by match or expand.
    [[nodiscard]] float screen_scale() const;

    CanvasMode mode_ = CanvasMode::screen;
    Vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0.5f;
    bool expand_ = false;
    int sort_order_ = 0;
    Vec2 world_size_{100.0f, 100.0f};
    Vec2 world_pivot_{0.5f, 0.5f};
    float pixels_per_unit_ = 100.0f;
    bool pointer_input_ = false;
};

}  // namespace engine
