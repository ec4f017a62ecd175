// Turned quads of one colour go out as turned copies on the software renderer; the copy must land
// where the two triangles did, facing the same way.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/sdl/geometry_batch.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/turned_quad.hpp"
#include "sdl/render_probe.hpp"

namespace engine {
namespace {

// Screen y down; corners from the bottom left of the picture, as the passes emit them.
constexpr std::array<Vec2, 4> k_uv{Vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// A w x h rectangle centred on c, turned clockwise on screen by deg.
std::array<BatchVertex, 4> turned(Vec2 c, float w, float h, float deg, std::array<Vec2, 4> uv = k_uv,
                                  Color color = Color::white()) {
    const float a = deg * 3.14159265f / 180.0f;
    // Unit vectors along the picture's width and down its height. With y down on screen, a
    // positive angle turns clockwise.
    const Vec2 x{std::cos(a), std::sin(a)}, y{-std::sin(a), std::cos(a)};
    // At 0 degrees a 10 by 6 quad centred on (20, 30) starts at its bottom left, (15, 33), and
    // goes on to (25, 33), (25, 27) and (15, 27).
    const Vec2 corners[4] = {c - x * (w / 2) + y * (h / 2), c + x * (w / 2) + y * (h / 2),
                             c + x * (w / 2) - y * (h / 2), c - x * (w / 2) - y * (h / 2)};
    std::array<BatchVertex, 4> out;
    // Corners and texture coordinates pair up by index, so another uv order mirrors or turns the
    // picture while the outline stays put.
    for (int i = 0; i < 4; ++i) out[i] = {corners[i], uv[i], color};
    return out;
}

TEST(TurnedQuad, TurnedRectanglesBecomeTurnedCopiesOthersKeepTheirTriangles) {
    struct Case {
        const char* name;
        std::array<BatchVertex, 4> vertices;
        bool copy;
        // The defaults describe the whole texture on a 10 by 6 quad, so a case spells out only
        // what differs. Refused cases leave them unread.
        double angle = 0;
        bool mirrored = false;
        int w = 10, h = 6;
        Vec2 uv_min{0, 0}, uv_max{1, 1};
    };
    std::array<BatchVertex, 4> sheared = turned({20, 30}, 10, 6, 30);
    // Moving both right-hand corners by the same amount keeps opposite sides parallel but spoils
    // the right angles.
    sheared[1].position.x += 2;
    sheared[2].position.x += 2;
    std::array<BatchVertex, 4> trapezoid = turned({20, 30}, 10, 6, 30);
    // Scaling about the screen origin moves this one corner by about a tenth of its position, so
    // opposite sides no longer match.
    trapezoid[2].position = trapezoid[2].position * 1.1f;
    std::array<BatchVertex, 4> shaded = turned({20, 30}, 10, 6, 30);
    // A texture copy takes one colour for the whole picture, so a single differing corner rules it
    // out.
    shaded[2].color = Color(1, 0, 0);
    // Two angles need working out. Swapping only v equals a half turn plus a left-right mirror,
    // hence 30 - 180. In the upright quad with the turned texture, u grows up the screen, so the
    // copy's width axis points up, at -90 degrees, and its sides swap to 6 by 10.
    const Case cases[] = {
        {"a third of a quarter", turned({20, 30}, 10, 6, 30), true, 30},
        {"the other way", turned({20, 30}, 10, 6, -100), true, -100},
        {"mirrored", turned({20, 30}, 10, 6, 30, {Vec2{1, 1}, {0, 1}, {0, 0}, {1, 0}}), true, 30, true},
        {"upside down (a half turn, mirrored)",
         turned({20, 30}, 10, 6, 30, {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true, 30 - 180, true},
        {"part of the texture",
         turned({20, 30}, 10, 6, 45, {Vec2{0.5f, 1}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}}),
         true,
         45,
         false,
         10,
         6,
         {0.5f, 0.5f},
         {1, 1}},
        {"texture turned inside an upright quad",
         turned({20, 30}, 10, 6, 0, {Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}}), true, -90, false, 6, 10},
        {"sheared", sheared, false},
        {"not a rectangle", trapezoid, false},
        {"shaded", shaded, false},
        {"texture turned within it",
         turned({20, 30}, 10, 6, 30, {Vec2{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}}), false},
        {"texture past its edge", turned({20, 30}, 10, 6, 30, {Vec2{0, 2}, {1, 2}, {1, 0}, {0, 0}}), false},
        {"under two pixels", turned({20, 30}, 10, 1.5f, 30), false},
        {"larger than a screen", turned({20, 30}, 1100, 6, 30), false},
        {"millions of pixels away", turned({2e6f, 30}, 600, 400, 30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TurnedQuad> q = turned_quad(c.vertices);
        // Checked before the value is used: a wrong answer ends the test, and a rightly refused
        // quad has nothing more to compare.
        ASSERT_EQ(q.has_value(), c.copy);
        if (!q) continue;
        // The remainder folds the difference into -180 to 180, so that 210 and -150 count as the
        // same angle.
        EXPECT_NEAR(std::remainder(q->angle_deg - c.angle, 360.0), 0.0, 1e-3);
        EXPECT_EQ(q->mirrored, c.mirrored);
        // Every case that becomes a copy is centred on (20, 30), so the centre needs no field of
        // its own.
        EXPECT_NEAR(q->centre.x, 20.0f, 1e-4f);
        EXPECT_NEAR(q->centre.y, 30.0f, 1e-4f);
        EXPECT_EQ(q->w, c.w);
        EXPECT_EQ(q->h, c.h);
        EXPECT_LT((q->uv_min - c.uv_min).length() + (q->uv_max - c.uv_max).length(), 1e-6f) << "texture part";
    }
}

// A picture that shows its way round: red left half, green right half, a blue top quarter.
TEST(TurnedQuad, TurnedCopyLandsCentredAndFacesTheWayTheQuadDoes) {
    test::OffscreenRenderer target;
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    SDL_Renderer* renderer = target.renderer.get();
    constexpr int tw = 24, th = 12;
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th));
    ASSERT_TRUE(texture);
    std::vector<Uint32> pixels(tw * th);
    // Read as little-endian words the lowest byte is red, so 0xff0000ff is red and 0xffff0000
    // blue. The blue band is the top 3 of 12 rows and spans the full width.
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)  // bytes R, G, B, A
            pixels[y * tw + x] = y < 3 ? 0xffff0000u : x < tw / 2 ? 0xff0000ffu : 0xff00ff00u;
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), tw * 4);
    // The same corners as k_uv with u exchanged between left and right.
    const std::array<Vec2, 4> mirrored{Vec2{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    struct Case {
        float deg;
        bool mirror;
        // The centres stay near the middle of the 64-pixel target. Half the diagonal of 24 by 12
        // is about 13.4, so no turn reaches the edge and the covered area is never clipped.
        Vec2 centre;
    };
    // Quarter turns too: SDL's own triangles show those upright (it takes the quad for an
    // unturned rectangle), the copy turns them.
    const Case cases[] = {
        {20.0f, false, {32, 32}}, {45.0f, false, {30.5f, 33.5f}}, {90.0f, false, {32, 31}},
        {135.0f, true, {31, 32}}, {180.0f, false, {32, 32}},      {200.0f, false, {32.3f, 31.6f}},
        {-60.0f, true, {33, 30}}, {300.0f, false, {29, 34}},      {-90.0f, true, {32.5f, 32.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deg << " degrees" << (c.mirror ? ", mirrored" : ""));
        const auto quad = turned(c.centre, tw, th, c.deg, c.mirror ? mirrored : k_uv);
        // If the quad were refused here, the drawing below would show the triangles and say
        // nothing about the copy.
        ASSERT_TRUE(turned_quad(quad));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        DrawList list;
        GeometryBatch batch(list);
        // Switched on before the quad is added. The batch writes into the list, and only replay
        // draws, so flush must come before it.
        batch.set_copy_rects(true);
        batch.add_quad(texture.get(), quad);
        batch.flush();
        list.replay(renderer);
        const RgbaImage image = read_renderer_pixels(renderer);
        // Within half a pixel of the quad's centre, and about its area.
        double sx = 0, sy = 0;
        int covered = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const TextColor p = image.at(x, y);
                // The picture has no black in it, so a black pixel is background.
                if (!p.r && !p.g && !p.b) continue;
                // Sums pixel centres, not corners, which would shift the mean by half a pixel.
                sx += x + 0.5, sy += y + 0.5;
                ++covered;
            }
        }
        // The quad covers 24 * 12 = 288 pixels; integer division allows 14 either way. As an
        // ASSERT it also stops the test before the means below could divide by zero.
        ASSERT_NEAR(covered, tw * th, tw * th / 20);
        EXPECT_NEAR(sx / covered, c.centre.x, 0.5);
        EXPECT_NEAR(sy / covered, c.centre.y, 0.5);
        // Each part of the picture where the quad puts it: texture coordinates are bilinear in the corners.
        auto screen_of = [&](float u, float v) {
            // For a mirrored quad u runs from right to left, so u = 0.25 lies three quarters of
            // the way along the edge.
            const Vec2 bottom =
                quad[0].position + (quad[1].position - quad[0].position) * (c.mirror ? 1 - u : u);
            const Vec2 top =
                quad[3].position + (quad[2].position - quad[3].position) * (c.mirror ? 1 - u : u);
            // v is 0 on the top edge and 1 on the bottom one. Unturned and centred on (32, 32),
            // the point (0.25, 0.65) lands at (26, 33.8).
            return top + (bottom - top) * v;
        };
        // The probes keep clear of the colour borders at u = 0.5 and v = 0.25. Red against green
        // shows a missing mirror, blue a missing half turn.
        for (const auto& [u, v, colour] : {std::tuple{0.25f, 0.65f, test::red},
                                           {0.75f, 0.65f, test::green},
                                           {0.5f, 0.1f, test::blue},
                                           {0.1f, 0.9f, test::red}}) {
            const Vec2 at = screen_of(u, v);
            // The casts drop the fraction, which picks the pixel that contains the point, as the
            // coordinates are positive.
            EXPECT_TRUE(test::pixel_is(image, {static_cast<int>(at.x), static_cast<int>(at.y), colour}))
                << "texture " << u << ", " << v;
        }
    }
}

}  // namespace
}  // namespace engine
