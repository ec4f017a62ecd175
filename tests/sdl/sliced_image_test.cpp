// Sliced images: the nine-cell mesh on the canvas, how it draws into a software
// target, and the shipped border table against the sprites it names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/resources.hpp"
#include "platform/core/engine.hpp"
#include "platform/sdl/image_geometry.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/svg_sprite_sizes.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_border_table.hpp"
#include "sdl/sdl_test_util.hpp"

namespace engine {
namespace {

// A canvas of 1 unit per pixel over a 256x256 screen, with one image whose
// rect starts at the canvas origin.
struct SlicedScene {
    Engine engine;
    // Points at a component in the engine's scene, so it is valid only as long as this struct
    // lives.
    Image* image = nullptr;

    explicit SlicedScene(Vec2 size) {
        engine.input().set_screen_size({256.0f, 256.0f});
        GameObject& root = engine.scene().create_object("canvas");
        root.add_component<Canvas>().set_reference_resolution({256.0f, 256.0f});
        root.add_component<RectTransform>();
        GameObject& o = engine.scene().create_object("frame", &root);
        // The zero arguments put the bottom left corner at the canvas origin, so mesh coordinates
        // run from 0 to size, with y upwards.
        o.add_component<RectTransform>().place({0, 0}, {0, 0}, {0, 0}, size);
        image = &o.add_component<Image>();
        image->set_image_type(ImageType::sliced);
    }
};

// (canvas coordinate, texture coordinate) where cells meet along one axis, in order.
using Stops = std::vector<std::pair<float, float>>;

// Reduces a mesh to the distinct cell boundaries along one axis. Nine quads have 36 corners, but
// along x they share only four pairs, such as (0, 0), (10, 0.25), (90, 0.75) and (100, 1).
Stops stops(const std::vector<ImageQuad>& quads, bool along_x) {
    Stops out;
    for (const ImageQuad& q : quads) {
        for (const ImageVertex& v : q)
            out.emplace_back(along_x ? v.point.x : v.point.y, along_x ? v.uv.x : v.uv.y);
    }
    // std::unique drops only neighbours, so equal pairs must be brought together first. The sort
    // also puts two stops at one coordinate in order of their texture value, which the expected
    // lists follow.
    std::sort(out.begin(), out.end());
    // Both halves must match. When the middle is squeezed to nothing, (5, 0.25) and (5, 0.75) meet
    // at one point and must stay two stops.
    const auto same = [](const auto& a, const auto& b) {
        return std::abs(a.first - b.first) < 1e-4f && std::abs(a.second - b.second) < 1e-4f;
    };
    out.erase(std::unique(out.begin(), out.end(), same), out.end());
    return out;
}

void expect_stops(const Stops& got, const Stops& expected, const char* axis) {
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // function, so the caller goes on to its next check.
    ASSERT_EQ(got.size(), expected.size()) << axis;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-4f) << axis << " stop " << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-4f) << axis << " stop " << i;
    }
}

struct MeshCase {
    const char* name;
    Vec2 size;
    std::function<void(Image&)> setup;
    // Nine for a full mesh and four when the middle row and column vanish. A fill cut drops whole
    // cells: six are left when it ends in the middle, three when it ends in the first column.
    std::size_t quads;
    Stops xs;  // (x, u)
    Stops ys;  // (y, v); v runs down from the top
};

// A 40x40 sprite with left 10, top 5, right 10, bottom 15: u stops 0, .25, .75, 1
// and v stops 1 (bottom), .625, .125, 0 (top).
TEST(SlicedImageMesh, CellsKeepTheBorderAndFillsCutThem) {
    const auto none = [](Image&) {};
    const auto fill = [](FillMethod m, float amount, int origin) {
        // Captures by value, because the returned function runs after fill has returned and its
        // parameters are gone.
        return [=](Image& i) {
            i.set_fill_method(m);
            i.set_fill_amount(amount);
            i.set_fill_origin(origin);
        };
    };
    // For a height of 60: the bottom border ends at 15 and the top one starts at 60 - 5 = 55. In
    // the 40-pixel sprite these are v = 1 - 15/40 = 0.625 and 5/40 = 0.125.
    const Stops full_ys{{0, 1}, {15, 0.625f}, {55, 0.125f}, {60, 0}};
    // In a 10-unit box the borders, 20 in all on each axis, are halved: x meets at 5, y at 7.5. A
    // cut interpolates inside its cell: x = 50 is halfway from 10 to 90, so u is 0.5; x = 5 is
    // halfway into the corner, so u is 0.125; y = 30 is 15/40 of the way up the middle, so v is
    // 0.625 - 0.375 * 0.5 = 0.4375. A multiplier of 2 halves the border on the canvas but leaves
    // the texture coordinates alone.
    const MeshCase cases[] = {
        {"larger than the border", {100, 60}, none, 9, {{0, 0}, {10, 0.25f}, {90, 0.75f}, {100, 1}}, full_ys},
        // Sides shrink in proportion; the empty middle row and column are left out.
        {"smaller than the border",
         {10, 10},
         none,
         4,
         {{0, 0}, {5, 0.25f}, {5, 0.75f}, {10, 1}},
         {{0, 1}, {7.5f, 0.125f}, {7.5f, 0.625f}, {10, 0}}},
        {"half a horizontal fill",
         {100, 60},
         fill(FillMethod::horizontal, 0.5f, 0),
         6,
         {{0, 0}, {10, 0.25f}, {50, 0.5f}},
         full_ys},
        {"half a fill from the right",
         {100, 60},
         fill(FillMethod::horizontal, 0.5f, 1),
         6,
         {{50, 0.5f}, {90, 0.75f}, {100, 1}},
         full_ys},
        {"a fill that ends inside the corner",
         {100, 60},
         fill(FillMethod::horizontal, 0.05f, 0),
         3,
         {{0, 0}, {5, 0.125f}},
         full_ys},
        {"half a vertical fill",
         {100, 60},
         fill(FillMethod::vertical, 0.5f, 0),
         6,
         {{0, 0}, {10, 0.25f}, {90, 0.75f}, {100, 1}},
         {{0, 1}, {15, 0.625f}, {30, 0.4375f}}},
        {"pixels per unit multiplier 2",
         {100, 60},
         [](Image& i) { i.set_pixels_per_unit_multiplier(2); },
         9,
         {{0, 0}, {5, 0.25f}, {95, 0.75f}, {100, 1}},
         {{0, 1}, {7.5f, 0.625f}, {57.5f, 0.125f}, {60, 0}}},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        SlicedScene scene(c.size);
        // The order is left, top, right, bottom. The case's own set-up runs after this, on an
        // image that already has its border.
        scene.image->set_border({10, 5, 10, 15});
        c.setup(*scene.image);
        // The sprite size is passed in, so the mesh is worked out without loading a picture.
        const std::vector<ImageQuad> quads = sliced_quads(*scene.image, {40, 40});
        EXPECT_EQ(quads.size(), c.quads);
        expect_stops(stops(quads, true), c.xs, "x");
        expect_stops(stops(quads, false), c.ys, "y");
    }
}

TEST(SlicedImageMesh, NothingForAnEmptyFillOrAnUnknownSpriteSize) {
    SlicedScene scene({100, 60});
    scene.image->set_border({10, 5, 10, 15});
    // One zero side is enough to give no mesh. Texture stops are border widths divided by the
    // sprite size, which has no meaning here.
    EXPECT_TRUE(sliced_quads(*scene.image, {0, 40}).empty());
    scene.image->set_fill_method(FillMethod::horizontal);
    // The size passed below is valid again, so the empty result can come only from the fill.
    scene.image->set_fill_amount(0.0f);
    EXPECT_TRUE(sliced_quads(*scene.image, {40, 40}).empty());
}

// Screen colours of the frame fixture: a 16x16 sprite with 4-pixel corners
// (top-left yellow, the others red), green edges and a blue centre.
char colour_at(const RgbaImage& image, int x, int y) {
    const TextColor c = image.at(x, y);
    // Channels from 56 to 200 count as neither on nor off, so a blended pixel gives '?' and fails
    // its probe instead of passing for a nearby colour. Alpha is not looked at; '.' is plain
    // black.
    const auto on = [](int v) { return v > 200; };
    const auto off = [](int v) { return v < 56; };
    if (on(c.r) && on(c.g) && off(c.b)) return 'y';
    if (on(c.r) && off(c.g) && off(c.b)) return 'r';
    if (off(c.r) && on(c.g) && off(c.b)) return 'g';
    if (off(c.r) && off(c.g) && on(c.b)) return 'b';
    if (off(c.r) && off(c.g) && off(c.b)) return '.';
    return '?';
}

struct DrawCase {
    const char* name;
    Vec2 size;  // the image's rect from the top-left of the 64x64 screen
    std::function<void(Image&)> setup;
    // Pixel positions with y down from the top, unlike the canvas coordinates of the mesh cases.
    std::vector<std::pair<SDL_Point, char>> probes;
};

TEST(SlicedImageDraw, StretchedFrameKeepsItsCornerPixels) {
    test::OffscreenRenderer target;
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    const auto none = [](Image&) {};
    // Probes sit on both sides of the cell boundaries. With a 4-pixel border on 64 pixels, the
    // corners cover 0 to 3 and 60 to 63, so 6 is already past the corner and 57 still centre. Half
    // of the 64-wide bar ends at 32: pixel 29 is drawn, 35 is not. A multiplier of 0.5 gives a
    // border of 4 / 0.5 = 8, so 6 falls in the corner, 12 beyond it, and 57 in the far corner,
    // which starts at 56.
    const DrawCase cases[] = {
        // Stretched plainly the yellow corner would reach 16 pixels in.
        {"stretched to 64x64",
         {64, 64},
         none,
         {{{1, 1}, 'y'},
          {{62, 1}, 'r'},
          {{1, 62}, 'r'},
          {{62, 62}, 'r'},
          {{6, 1}, 'g'},
          {{1, 6}, 'g'},
          {{6, 6}, 'b'},
          {{32, 32}, 'b'},
          {{57, 32}, 'b'},
          {{61, 32}, 'g'}}},
        {"wide bar cut in half",
         {64, 16},
         [](Image& i) {
             i.set_fill_method(FillMethod::horizontal);
             i.set_fill_amount(0.5f);
         },
         {{{1, 1}, 'y'}, {{1, 14}, 'r'}, {{8, 8}, 'b'}, {{29, 1}, 'g'}, {{35, 8}, '.'}, {{62, 1}, '.'}}},
        {"multiplier one half doubles the border",
         {64, 64},
         [](Image& i) { i.set_pixels_per_unit_multiplier(0.5f); },
         {{{6, 6}, 'y'}, {{12, 1}, 'g'}, {{12, 12}, 'b'}, {{57, 57}, 'r'}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.input().set_screen_size({64.0f, 64.0f});
        auto table = std::make_shared<SpriteBorderTable>();
        // Here the border comes from the scene's table under the sprite's name; the image sets
        // none itself, as the mesh tests do.
        table->set("frame", {4, 4, 4, 4});
        engine.scene().set_service<SpriteBorderProvider>(table);
        GameObject& root = engine.scene().create_object("canvas");
        root.add_component<Canvas>().set_reference_resolution({64.0f, 64.0f});
        GameObject& o = engine.scene().create_object("frame", &root);
        // Held to the top left of the canvas, so the 16-high bar covers pixel rows 0 to 15.
        o.add_component<RectTransform>().place({0, 1}, {0, 1}, {0, 0}, c.size);
        auto& image = o.add_component<Image>();
        image.set_sprite("frame");
        image.set_image_type(ImageType::sliced);
        c.setup(image);

        // The cases share one target, so the '.' probes of the cut bar also need render to clear
        // what the first case drew there.
        SceneRenderer renderer{target.renderer.get(), test::sdl_fixture(""), nullptr};
        renderer.render(engine.scene());
        const RgbaImage drawn = read_renderer_pixels(target.renderer.get());
        ASSERT_FALSE(drawn.empty());
        for (const auto& [p, expected] : c.probes) {
            EXPECT_EQ(colour_at(drawn, p.x, p.y), expected) << "pixel (" << p.x << ", " << p.y << ")";
        }
    }
}

// Every border entry names a sprite that exists and fits inside it.
TEST(SlicedImageBorders, ShippedTableFitsItsSprites) {
    const std::filesystem::path sprites = Resources::default_root() / "sprites";
    const SpriteBorderLoad load = SpriteBorderTable::load(sprites / "slices.json");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(load.errors.empty()) << load.errors.front();
    // An empty table would let the loop below pass without checking a single sprite.
    ASSERT_FALSE(load.table.entries().empty());
    const SvgSpriteSizes sizes(sprites);
    for (const auto& [sprite, b] : load.table.entries()) {
        const auto size = sizes.sprite_size(sprite);
        ASSERT_TRUE(size) << sprite;
        // A sum equal to the side is allowed: the borders then meet and leave no middle.
        EXPECT_LE(b.left + b.right, size->x) << sprite;
        EXPECT_LE(b.top + b.bottom, size->y) << sprite;
    }
}

}  // namespace
}  // namespace engine
