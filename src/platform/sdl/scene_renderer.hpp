#pragma once
// Draws a scene into an SDL renderer: the main camera's world first (sprites,
// then world canvases, then combat texts), then every screen canvas by sort
// order. Sprites are rasterised at the size they cover on screen (while that size
// keeps changing, rounded up to a few steps, so a tween reuses textures) and kept;
// texts go through the glyph-run cache. Screen coordinates are the Input
// service's screen size, which must match the renderer's output.

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_queue.hpp"
#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/geometry_batch.hpp"
#include "platform/sdl/material_look.hpp"
#include "platform/sdl/sprite_texture_cache.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace engine {

class Canvas;
struct CanvasScreenMap;
class GameObject;
class Image;
class Scene;
class Text;
struct DrawItem;

// The whole pixels a sprite texture needs to cover this many, and the same rounded
// up to a few steps for sizes on the move.
int texture_exact_size(float pixels);
int texture_step_size(float pixels);

class SceneRenderer {
public:
    // The renderer and the fonts are borrowed and must outlive this; without
    // fonts texts are skipped.
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path sprites_root, FontLibrary* fonts);

    // Clears, draws the world and the UI; the caller presents.
    void render(const Scene& scene);
    // The same, but on the software renderer a frame that comes out exactly as the last
    // drawn one is left as it is; false then, and there is nothing new to present. When
    // only its top changed (a panel animating over a still screen), the part below is
    // kept in a layer texture and only the rest is drawn over it.
    bool render_if_changed(const Scene& scene);
    // The next frame is drawn whatever it holds (the window lost its pixels, something
    // was drawn over the frame).
    void redraw() { redraw_ = true; }

    [[nodiscard]] SpriteTextureCache& sprites() { return sprites_; }
    // "robot/body_01" -> <root>/robot/body_01.svg
    [[nodiscard]] std::filesystem::path sprite_file(std::string_view name) const;

private:
    // The frame into list_, drawing nothing yet.
    void record(const Scene& scene);
    void finish_frame();
    // Draws list_ whose first `unchanged` commands are the last drawn frame's.
    void draw_over_layer(std::size_t unchanged);
    void draw_world(const Scene& scene);
    void draw_item(const DrawItem& item, const Camera2D& camera);
    void draw_world_text(const DrawItem& item, const Camera2D& camera);
    void collect_canvases(const Scene& scene);
    void draw_ui();
    // World canvases in the view, lowest sort order first.
    void draw_world_canvases(const Camera2D& camera);
    void draw_widgets(const GameObject& object, const CanvasScreenMap& map);
    void draw_image(const Image& image, const CanvasScreenMap& map);
    // A canvas point on screen, turned first by every z rotation of the widget being drawn
    // and its ancestors, each about its own pivot (layout itself never turns).
    [[nodiscard]] Vec2 ui_to_screen(const CanvasScreenMap& map, Vec2 p) const;
    void draw_text(const Text& text, const CanvasScreenMap& map);
    // A sprite's fan (texture made at texture_size pixels) in the material's
    // look: faded, then flashed by an additive pass of its silhouette.
    void draw_fan(std::string_view sprite, Vec2 texture_size, std::span<BatchVertex> fan,
                  const MaterialLook& look);
    // Separators of a bar (screen quad in draw-item order) split into steps,
    // where the part from..to of it shows.
    void draw_steps(const std::array<Vec2, 4>& bar, const MaterialLook& look, float opacity,
                    float from = 0.0f, float to = 1.0f);
    void push_clip(SDL_Rect rect);
    void pop_clip();

    // A white pixel for untextured quads; the sprite's texture at that screen size
    // otherwise, or null (logged once) when it cannot be drawn.
    SDL_Texture* texture_for(std::string_view sprite, Vec2 screen_size,
                             SpriteVariant variant = SpriteVariant::plain);

    SDL_Renderer* renderer_;
    std::filesystem::path sprites_root_;
    SpriteTextureCache sprites_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<TextMeasurer> measurer_;
    DrawList list_;   // the frame being made
    DrawList drawn_;  // the last frame drawn
    GeometryBatch batch_;
    RenderQueue queue_;
    TexturePtr white_;
    std::vector<SDL_Rect> clips_;
    std::vector<const Canvas*> canvases_;  // this frame's root canvases, by sort order
    struct UiTurn {
        Vec2 pivot;  // canvas units
        float cos = 1.0f, sin = 0.0f;
    };
    std::vector<UiTurn> ui_turns_;                    // the turned widgets on the way down to the one drawn
    std::vector<BatchVertex> flash_;                  // reused for additive passes
    std::vector<std::array<BatchVertex, 4>> pieces_;  // reused for repeated line textures
    std::set<std::string, std::less<>> reported_;
    bool software_ = false;
    bool redraw_ = true;
    std::uint64_t drawn_sprites_made_ = 0;
    std::uint64_t drawn_texts_made_ = 0;
    TexturePtr layer_;  // the first layer_commands_ of the frame, drawn
    PixelSize layer_size_;
    std::size_t layer_commands_ = 0;  // 0: no layer
};

}  // namespace engine
