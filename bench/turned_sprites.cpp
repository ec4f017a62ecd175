// Turned sprites (spinning disks and blades, bullets along their flight) on SDL's software renderer:
// as two textured triangles each, or as turned copies.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sdl/draw_list.hpp"
#include "platform/sdl/geometry_batch.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace {

// range(0): the sprite's side in pixels; range(1): 1 for turned copies, 0 for triangles.
void BM_TurnedSpritesSoftware(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool copies = state.range(1) != 0;
    // The software renderer draws into this surface, without a window. Locals are destroyed in
    // reverse order, so the texture goes before its renderer and the renderer before the surface
    // it draws on.
    engine::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32));
    engine::RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    engine::TexturePtr texture(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side));
    // A disc with a soft edge, as the rasterised sprites are.
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The distance from the centre minus the radius, plus one, so alpha fades over the
            // outermost pixel. With side 24, a distance of 10.5 gives d = -0.5 and alpha 127, and
            // 11.5 gives d = 0.5 and alpha 0.
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) - side / 2.0f + 1.0f;
            const auto alpha = static_cast<Uint32>(255.0f * std::clamp(-d, 0.0f, 1.0f));
            pixels[static_cast<std::size_t>(y) * side + x] = (alpha << 24) | 0x40c0e0u;
        }
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), side * 4);
    constexpr int count = 60;
    engine::DrawList list;
    for (auto _ : state) {
        list.reset();
        engine::GeometryBatch batch(list);
        batch.set_copy_rects(copies);
        // Six columns and ten rows, 90 pixels apart, with centres from (40, 60) to (490, 870).
        // Sprites of side 160 therefore overlap and hang over the edges.
        for (int i = 0; i < count; ++i) {
            const float a = 0.37f + 0.61f * static_cast<float>(i);
            const engine::Vec2 c{40.0f + static_cast<float>(i % 6) * 90.0f,
                                 60.0f + static_cast<float>(i / 6) * 90.0f};
            const engine::Vec2 x = engine::Vec2{std::cos(a), std::sin(a)} * (side / 2.0f);
            // The x axis turned by a quarter, so c ± x ± y are the corners of a square of the
            // given side.
            const engine::Vec2 y{-x.y, x.x};
            const engine::Color white = engine::Color::white();
            batch.add_quad(texture.get(), {engine::BatchVertex{c - x + y, {0, 1}, white},
                                           {c + x + y, {1, 1}, white},
                                           {c + x - y, {1, 0}, white},
                                           {c - x - y, {0, 0}, white}});
        }
        // Must come before replay, so that quads still held by the batch reach the list.
        batch.flush();
        list.replay(renderer.get());
        // SDL may queue draw commands; flushing makes the drawing itself happen inside the timed
        // loop.
        SDL_RenderFlush(renderer.get());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TurnedSpritesSoftware)->ArgsProduct({{24, 64, 160}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
