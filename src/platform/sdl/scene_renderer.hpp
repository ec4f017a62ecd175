#pragma once
// Draws a scene into an SDL renderer: the main camera's world first, then every
// canvas by sort order. Sprites are rasterised at the size they cover on screen
// (rounded up to a few steps, so small scale changes reuse a texture) and kept;
// texts go through the glyph-run cache. Screen coordinates are the Input
// service's screen size, which must match the renderer's output.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_queue.hpp"
#include "platform/sdl/geometry_batch.hpp"
#include "platform/sdl/sprite_texture_cache.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
struct DrawItem;

// Sprite texture sizes are rounded up to these steps.
int texture_step_size(float pixels);

class SceneRenderer {
public:
    // The renderer and the fonts are borrowed and must outlive this; without
    // fonts texts are skipped.
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path sprites_root, FontLibrary* fonts);

    // Clears, draws the world and the UI; the caller presents.
    void render(const Scene& scene);

    [[nodiscard]] SpriteTextureCache& sprites() { return sprites_; }
    // "robot/body_01" -> <root>/robot/body_01.svg
    [[nodiscard]] std::filesystem::path sprite_file(std::string_view name) const;

private:
    void draw_world(const Scene& scene);
    void draw_item(const DrawItem& item, const Camera2D& camera);
    void draw_world_text(const DrawItem& item, const Camera2D& camera);
    void draw_ui(const Scene& scene);
    void draw_widgets(const GameObject& object, const Canvas& canvas);
    void draw_image(const Image& image, const Canvas& canvas);
    void draw_text(const Text& text, const Canvas& canvas);
    void push_clip(SDL_Rect rect);
    void pop_clip();

    // A white pixel for untextured quads; the sprite's texture at that screen size
    // otherwise, or null (logged once) when it cannot be drawn.
    SDL_Texture* texture_for(std::string_view sprite, Vec2 screen_size);

    SDL_Renderer* renderer_;
    std::filesystem::path sprites_root_;
    SpriteTextureCache sprites_;
    std::unique_ptr<TextRenderer> texts_;
    std::unique_ptr<TextMeasurer> measurer_;
    GeometryBatch batch_;
    RenderQueue queue_;
    TexturePtr white_;
    std::vector<SDL_Rect> clips_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
