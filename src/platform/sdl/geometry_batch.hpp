#pragma once
// Textured triangles collected per texture and blend mode and put into the draw
// list as one SDL_RenderGeometry call each time either changes or the batch is
// flushed.
// Textures are shared by many sprites, so the blend mode is set on the texture
// just before each call rather than kept on it. With copy_rects on (the software
// renderer), an upright quad goes out as a copy of its texture part instead, or
// a filled rectangle for the solid texture: far cheaper there than triangles; a turned quad of
// one colour goes out as a turned copy.

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/sdl/draw_list.hpp"

namespace engine {

// A point in screen pixels with its texture coordinate and colour.
struct BatchVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

class GeometryBatch {
public:
    // The list is borrowed and must outlive the batch.
    explicit GeometryBatch(DrawList& out) : out_(out) {}

    // Corners in order around the quad (either winding).
    void add_quad(SDL_Texture* texture, const std::array<BatchVertex, 4>& corners,
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // A fan around vertices[0]; fewer than three vertices draw nothing.
    void add_fan(SDL_Texture* texture, std::span<const BatchVertex> vertices,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

    void flush();
    void set_copy_rects(bool on) { copy_rects_ = on; }
    // The plain white texture, whose upright quads become filled rectangles.
    void set_solid(SDL_Texture* white) { solid_ = white; }

private:
    void use(SDL_Texture* texture, SDL_BlendMode blend);
    // True when the quad was drawn as a copy (or, under a pixel, not at all).
    bool copy(SDL_Texture* texture, std::span<const BatchVertex> vertices, SDL_BlendMode blend);
    // The same for a turned quad: a turned copy.
    bool copy_turned(SDL_Texture* texture, std::span<const BatchVertex> vertices, SDL_BlendMode blend);
    int push(const BatchVertex& v);

    DrawList& out_;
    SDL_Texture* texture_ = nullptr;  // the batch's texture, borrowed from a cache
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool copy_rects_ = false;
    SDL_Texture* solid_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
