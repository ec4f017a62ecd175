/*
 * Checks how textured quads are turned into plain rectangle copies where that gives the same
 * picture. The first test feeds quad_rect four vertices and expects either whole-pixel bounds, a
 * texture range and flips, or nothing when the quad has to stay as triangles. The second sends
 * both kinds through a GeometryBatch into a DrawList, replays the list on a software renderer and
 * reads the pixels back.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/sdl/geometry_batch.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/quad_rect.hpp"
#include "sdl/render_probe.hpp"

namespace engine {
namespace {

using test::pixel_is;

// The corners go round the quad in order, and uv[i] belongs to the i-th corner.
std::array<BatchVertex, 4> four_vertices(Vec2 a, Vec2 b, Vec2 c, Vec2 d, std::array<Vec2, 4> uv,
                                         Color color = Color::white()) {
    return {BatchVertex{a, uv[0], color}, {b, uv[1], color}, {c, uv[2], color}, {d, uv[3], color}};
}

// Screen y down; corners given from the bottom left, as the passes emit them.
constexpr std::array<Vec2, 4> k_from_bottom_left_uv{Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};

TEST(QuadRect, UprightQuadsBecomeCopiesOthersKeepTheirTriangles) {
    // When copy is false the fields after it are not read, since the loop moves on. The defaults
    // stand for an unflipped quad that shows the whole texture.
    struct Case {
        const char* name;
        std::array<BatchVertex, 4> vertices;
        bool copy;
        int x = 0, y = 0, w = 0, h = 0;
        bool flip_x = false, flip_y = false;
        Vec2 uv_min{0, 0}, uv_max{1, 1};
    };
    const Color red(1, 0, 0);
    // For the half pixels, x runs from 1.5 to 3.5, so the centres 1.5 and 2.5 are in and 3.5 is
    // out: x 1, w 2. Down the screen, 0.5 to 4.5 takes in four centres: y 0, h 4. Mirrored quads
    // keep uv_min below uv_max and report the reversal through the flip flags. The refused ones
    // have slanted edges, a texture axis swapped with the other, more than one colour, a uv beyond
    // 1 or coinciding corners, none of which a single flipped and tinted copy can show.
    const Case cases[] = {
        {"bottom-left first", four_vertices({2, 12}, {12, 12}, {12, 2}, {2, 2}, k_from_bottom_left_uv), true,
         2, 2, 10, 10},
        {"top-left first",
         four_vertices({2, 2}, {12, 2}, {12, 12}, {2, 12}, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true, 2, 2,
         10, 10},
        // Pixel centres on the left and top edges are in, on the right and bottom out.
        {"half pixels",
         four_vertices({1.5f, 4.5f}, {3.5f, 4.5f}, {3.5f, 0.5f}, {1.5f, 0.5f}, k_from_bottom_left_uv), true,
         1, 0, 2, 4},
        {"mirrored", four_vertices({2, 12}, {12, 12}, {12, 2}, {2, 2}, {Vec2{1, 1}, {0, 1}, {0, 0}, {1, 0}}),
         true, 2, 2, 10, 10, true},
        {"upside down",
         four_vertices({2, 12}, {12, 12}, {12, 2}, {2, 2}, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true, 2, 2,
         10, 10, false, true},
        {"part of the texture (a bar's fill)",
         four_vertices({2, 12}, {7, 12}, {7, 2}, {2, 2}, {Vec2{0, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}}),
         true,
         2,
         2,
         5,
         10,
         false,
         false,
         {0, 0},
         {0.5f, 1}},
        {"turned", four_vertices({7, 12}, {12, 7}, {7, 2}, {2, 7}, k_from_bottom_left_uv), false},
        {"texture turned inside an upright quad",
         four_vertices({2, 12}, {12, 12}, {12, 2}, {2, 2}, {Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}}), false},
        {"shaded",
         {BatchVertex{{2, 12}, {0, 1}, red},
          {{12, 12}, {1, 1}, red},
          {{12, 2}, {1, 0}, Color::white()},
          {{2, 2}, {0, 0}, Color::white()}},
         false},
        {"texture repeated past its edge",
         four_vertices({2, 12}, {12, 12}, {12, 2}, {2, 2}, {Vec2{0, 1}, {2, 1}, {2, 0}, {0, 0}}), false},
        {"two corners in one place",
         four_vertices({2, 12}, {12, 12}, {12, 12}, {2, 2}, k_from_bottom_left_uv), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QuadRect> r = quad_rect(c.vertices);
        // Stops at a wrong decision, so the field checks below run just for quads that were meant
        // to be copies.
        ASSERT_EQ(r.has_value(), c.copy);
        if (!r) continue;
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        EXPECT_EQ(r->w, c.w);
        EXPECT_EQ(r->h, c.h);
        EXPECT_EQ(r->flip_x, c.flip_x);
        EXPECT_EQ(r->flip_y, c.flip_y);
        EXPECT_NEAR(r->uv_min.x, c.uv_min.x, 1e-6f);
        EXPECT_NEAR(r->uv_min.y, c.uv_min.y, 1e-6f);
        EXPECT_NEAR(r->uv_max.x, c.uv_max.x, 1e-6f);
        EXPECT_NEAR(r->uv_max.y, c.uv_max.y, 1e-6f);
    }
}

// Copies and triangles share one texture and each keeps its place in the order, its own
// colour and its blend.
TEST(GeometryBatchCopies, KeepTheDrawOrderColourAndBlend) {
    test::OffscreenRenderer target;
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    SDL_Renderer* renderer = target.renderer.get();
    TexturePtr white(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    ASSERT_TRUE(white);
    const Uint32 pixel = 0xffffffffu;
    // The pitch is 4 bytes, one row of a single pixel. With all bits set the pixel is opaque
    // white, so the vertex colour alone decides what is seen.
    SDL_UpdateTexture(white.get(), nullptr, &pixel, 4);
    TexturePtr other(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    ASSERT_TRUE(other);
    SDL_UpdateTexture(other.get(), nullptr, &pixel, 4);
    // Both rounds must give the same pixels: naming the white texture as solid may change how its
    // rectangles are drawn, not the result.
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid ? "solid texture (filled rectangles)" : "texture copies");
        // The target is reused, so the first round's drawing has to be cleared away.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawList list;
        GeometryBatch batch(list);
        batch.set_copy_rects(true);
        if (solid) batch.set_solid(white.get());
        const Color red(1, 0, 0), blue(0, 0, 1);
        // A diamond of red triangles, an upright blue square over its middle, then the
        // diamond's top corner again in the texture's own white.
        batch.add_quad(white.get(),
                       four_vertices({32, 60}, {60, 32}, {32, 4}, {4, 32}, k_from_bottom_left_uv, red));
        // This is the one white-texture quad that can become a copy. It lies between two sets of
        // triangles with the same texture, so joining those sets into one draw would put it in the
        // wrong place.
        batch.add_quad(white.get(),
                       four_vertices({20, 44}, {44, 44}, {44, 20}, {20, 20}, k_from_bottom_left_uv, blue));
        batch.add_quad(white.get(),
                       four_vertices({32, 24}, {40, 16}, {32, 8}, {24, 16}, k_from_bottom_left_uv));
        // A half-transparent copy of another texture blends over what is there.
        batch.add_quad(other.get(), four_vertices({48, 40}, {56, 40}, {56, 36}, {48, 36},
                                                  k_from_bottom_left_uv, Color(1, 1, 1, 0.5f)));
        // Flush comes before replay so that quads still held by the batch are in the list when it
        // is drawn.
        batch.flush();
        list.replay(renderer);
        const RgbaImage image = read_renderer_pixels(renderer);
        ASSERT_FALSE(image.empty());
        // Inside the red diamond (22 from its centre, counting x plus y, out of 28) and left of
        // the blue square, which starts at x 20.
        EXPECT_TRUE(pixel_is(image, {10, 32, test::red}));
        EXPECT_TRUE(pixel_is(image, {32, 32, test::blue}));
        EXPECT_TRUE(pixel_is(image, {32, 14, test::white}));
        // Half white over red leaves red at 255 and lifts green and blue to about 128. The point
        // lies right of the blue square, whose edge is at x 44.
        EXPECT_TRUE(pixel_is(image, {50, 38, {255, 128, 128, 255}}, 4));
        EXPECT_TRUE(pixel_is(image, {2, 2, test::background}));
    }
}

}  // namespace
}  // namespace engine
