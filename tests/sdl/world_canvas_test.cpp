/*
 * Draws a world-space canvas that hangs under a robot and checks pixels of the 64x64 result. The
 * fixture builds one chain of scene objects; the table test changes the robot, the image or the
 * scene for each case, draws, and probes single colours. The cases share that chain, so the loop
 * first puts back the pose, fill and steps an earlier case may have changed. The second test swaps
 * the bar's image for text and counts lit pixels inside and outside the canvas box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "sdl/render_probe.hpp"

namespace engine {
namespace {

using test::background;
using test::green;
using test::pixel_is;
using test::Probe;
using test::red;

// The camera shows 8 units over 64 pixels: 8 pixels a unit, the origin at (32, 32).
// A robot at the origin carries a 400x100 canvas (4 x 1 world units) centred 1
// unit under it, so the canvas covers screen x 16..48, y 36..44.
class WorldCanvasDraw : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        engine.scene().create_object("camera").add_component<Camera2D>().set_orthographic_size(4.0f);
        // 400 / 100 = 4 units wide and 100 / 100 = 1 unit high, so 32 by 8 pixels on screen.
        canvas.set_world_space({400, 100}, 100.0f);
        bar.add_component<RectTransform>();
        bar.transform().set_local_position({0, -1, 0});
        fill.add_component<RectTransform>().fill_parent();
        image.set_color(Color(0, 1, 0));
        image.set_fill_method(FillMethod::horizontal);
        image.set_fill_amount(0.5f);
    }

    // The initialisers run in this order, after the base class is built, because a child needs its
    // parent's address. The references point into the scene, so its objects must live as long as
    // the test.
    GameObject& robot = engine.scene().create_object("robot");
    GameObject& bar = engine.scene().create_object("bar", &robot);
    Canvas& canvas = bar.add_component<Canvas>();
    GameObject& fill = engine.scene().create_object("fill", &bar);
    Image& image = fill.add_component<Image>();
};

struct Case {
    const char* name;
    std::function<void(Scene&, GameObject& robot, Image&)> setup;
    std::vector<Probe> probes;
};

TEST_F(WorldCanvasDraw, DrawsWhereItsParentIsLikeAScreenImage) {
    const Case cases[] = {
        {"half filled from the left",
         [](Scene&, GameObject&, Image&) {},
         {{20, 40, green}, {44, 40, background}, {20, 34, background}, {20, 46, background}}},
        // Facing left must not mirror the bar: it still fills from the left.
        {"robot turned by y 180",
         [](Scene&, GameObject& r, Image&) {
             // The bar hangs on the turning axis, so it stays in place and only its facing
             // changes.
             r.transform().set_euler_angles({0, 180, 0});
         },
         {{20, 40, green}, {44, 40, background}}},
        {"robot moved",
         [](Scene&, GameObject& r, Image&) {
             // 8 pixels left and 16 up: the bar now spans x 8..40, y 20..28.
             r.transform().set_position({-1, 2, 0});
         },
         {{12, 24, green}, {36, 24, background}, {20, 40, background}}},
        // Partly out of view still draws its visible part.
        {"at the view's edge",
         [](Scene&, GameObject& r, Image&) {
             // The bar spans x 52..84 here, filled up to 68, while the image ends at 64.
             r.transform().set_position({4.5f, 0, 0});
         },
         {{56, 40, green}}},
        // Same segments as on a screen canvas: separators at the quarter points of the bar.
        {"steps",
         [](Scene&, GameObject&, Image& i) {
             i.set_fill_amount(1.0f);
             // 32 pixels in 4 steps put separators at x 24, 32 and 40; the probes sit just left of
             // them.
             i.material().instance().set_float("_Steps", 4.0f);
         },
         {{23, 40, {0, 102, 0, 255}},
          {31, 40, {0, 102, 0, 255}},
          {39, 40, {0, 102, 0, 255}},
          {27, 40, green}}},
        // Over every sprite, even one sorted far above the robot.
        {"over a high sprite",
         [](Scene& scene, GameObject&, Image&) {
             auto& wall = scene.create_object("wall").add_component<SpriteRenderer>();
             // Covers the whole view, so the bar's unfilled half shows red instead of background.
             wall.set_size({8.0f, 8.0f});
             wall.set_color(Color(1, 0, 0));
             wall.set_sorting_order(1000);
         },
         {{20, 40, green}, {44, 40, red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        robot.transform().set_position({0, 0, 0});
        robot.transform().set_euler_angles({0, 0, 0});
        image.set_fill_amount(0.5f);
        image.material().instance().set_float("_Steps", 0.0f);
        c.setup(engine.scene(), robot, image);
        const RgbaImage drawn = draw();
        for (const Probe& p : c.probes) EXPECT_TRUE(pixel_is(drawn, p));
        if (auto* wall = engine.scene().find("wall")) engine.scene().destroy_immediate(*wall);
    }
}

TEST_F(WorldCanvasDraw, TextStaysInsideTheCanvasUnderATurnedParent) {
    FontLibrary fonts;
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    SceneRenderer with_fonts{target.renderer.get(), test::sdl_fixture(""), &fonts};
    image.set_enabled(false);
    auto& text = fill.add_component<Text>();
    text.set_text("<b>88</b>");
    text.set_font_size(80.0f);
    text.set_alignment(HorizontalAlign::center, VerticalAlign::middle);
    robot.transform().set_euler_angles({0, 180, 0});

    const RgbaImage drawn = draw_with(with_fonts);
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The box is the canvas area with one row of slack above and below. The conditional
            // picks a counter, and ++ raises that one.
            if (drawn.at(x, y).r < 64) continue;
            (x >= 16 && x < 48 && y >= 35 && y < 45 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine
