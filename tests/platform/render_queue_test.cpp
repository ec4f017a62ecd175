// What the world pass gets to draw: culling against the camera, the draw order,
// flips, tints, materials and line strips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/line_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "render_test_util.hpp"

namespace {

using engine::DrawItem;
using engine::DrawKind;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using render_test::expect_near;

// Gives each test a scene with sprites whose texture is their object's name, so the list from
// drawn() reads as the names in draw order. Calling drawn() also rebuilds the queue member: tests
// call it before they look at queue.items(), and a reference to an item should not be used after
// the next call.
class RenderScene : public render_test::CameraScene {
protected:
    // The camera at the origin sees x in [-2.8125, 2.8125] and y in [-5, 5].
    SpriteRenderer& sprite(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
        GameObject& o = app.scene().create_object(name, parent);
        o.transform().set_position(pos);
        auto& r = o.add_component<SpriteRenderer>();
        r.set_sprite(name);
        return r;
    }
    std::vector<std::string> drawn() {
        queue.build(app.scene(), *camera);
        std::vector<std::string> out;
        // Copies the texture name into a string of its own, so the list outlives the next build of
        // the queue.
        for (const DrawItem& item : queue.items()) out.emplace_back(item.texture);
        return out;
    }
    engine::RenderQueue queue;
};

// One sprite placed against the view, with its rotation in degrees, and whether any part of its
// bounds should be seen.
struct CullCase {
    const char* name;
    Vec3 position;
    Vec2 size;
    float rotation_z;
    bool visible;
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

class Culling : public RenderScene, public ::testing::WithParamInterface<CullCase> {};

TEST_P(Culling, SpriteBoundsAgainstTheViewRect) {
    const CullCase& c = GetParam();
    SpriteRenderer& r = sprite("s", c.position);
    r.set_size(c.size);
    r.game_object().transform().set_euler_angles({0.0f, 0.0f, c.rotation_z});
    // The renderer's own answer and the built queue are both checked, so the two can't drift
    // apart.
    EXPECT_EQ(r.is_visible_in(*camera), c.visible);
    EXPECT_EQ(drawn().size(), c.visible ? 1u : 0u);
}

// The right edge is at 2.8125: a unit sprite at 3.2 starts at 2.7 and is seen, at 3.4 it starts at
// 2.9 and is not. The tall one at y = 9 reaches down to 4, below the top edge of 5, though its
// centre is outside. The bar at 4.5 reaches in to 2.5 when flat, but turned by 90 degrees it is
// only 0.2 wide and stops at 4.4.
INSTANTIATE_TEST_SUITE_P(Bounds, Culling,
                         ::testing::Values(CullCase{"inside", {1, 1, 0}, {1, 1}, 0, true},
                                           CullCase{"overhanging the edge", {3.2f, 0, 0}, {1, 1}, 0, true},
                                           CullCase{"just outside right", {3.4f, 0, 0}, {1, 1}, 0, false},
                                           CullCase{"just outside top", {0, 5.6f, 0}, {1, 1}, 0, false},
                                           CullCase{"large, centred outside", {0, 9, 0}, {1, 10}, 0, true},
                                           CullCase{
                                               "long bar turned away", {4.5f, 0, 0}, {4, 0.2f}, 90, false},
                                           CullCase{"long bar turned in", {4.5f, 0, 0}, {4, 0.2f}, 0, true}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Spaces and commas are not allowed in test names.
                             for (char& ch : n)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return n;
                         });

TEST_F(RenderScene, HiddenDisabledOrInactiveSpritesAreNotDrawn) {
    sprite("hidden", {}).set_visible(false);
    sprite("disabled", {}).set_enabled(false);
    GameObject& off = app.scene().create_object("off");
    // This sprite is itself enabled and visible; only its parent is inactive, which must be enough
    // to hide it.
    sprite("under_inactive", {}, &off);
    off.set_active(false);
    sprite("shown", {});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"shown"}));
}

// The sprites are created out of draw order on purpose. The arrow comes second but draws last
// through its layer, the shadow comes before its own parent through order -1, and the bullet
// passes the later drop through order 5. Where layer and order are equal, a parent draws before
// its children and siblings draw in tree order.
TEST_F(RenderScene, OrderIsLayerThenOrderThenTreeOrder) {
    sprite("ground", {}).set_sorting_layer(-1);
    SpriteRenderer& top = sprite("ui_arrow", {});
    top.set_sorting_layer(2);
    GameObject& monster = sprite("monster", {}).game_object();
    sprite("monster_shadow", {}, &monster).set_sorting_order(-1);
    sprite("monster_eye", {}, &monster);
    sprite("bullet", {}).set_sorting_order(5);
    sprite("drop", {});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"ground", "monster_shadow", "monster", "monster_eye", "drop",
                                                 "bullet", "ui_arrow"}));

    // Moving an object in the tree changes the tie-break.
    app.find("drop")->set_sibling_index(1);
    // Index 1 puts the drop right behind the camera object, ahead of the ground and the monster.
    // It still draws after the ground, which has a lower layer, and after the shadow, which has a
    // lower order, so only its place against the monster changes.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"ground", "monster_shadow", "drop", "monster", "monster_eye",
                                                 "bullet", "ui_arrow"}));
}

TEST_F(RenderScene, QuadCarriesPoseFlipsTintAndMaterial) {
    SpriteRenderer& r = sprite("robot", {1.0f, 2.0f, 0.0f});
    r.set_size({2.0f, 1.0f});
    r.set_flip_x(true);
    r.set_color(engine::Color(1.0f, 0.5f, 0.25f, 0.8f));
    r.game_object().transform().set_local_scale({0.5f, 2.0f, 1.0f});
    r.material().set_float("_AddColorFade", 0.4f);

    ASSERT_EQ(drawn().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_EQ(item.kind, DrawKind::sprite);
    // The size of 2 by 1 times the scale of 0.5 by 2 gives a quad of 1 by 2 around (1, 2), hence
    // from (0.5, 1) to (1.5, 3).
    expect_near(item.corners[0], {0.5f, 1.0f}, "bottom left");
    expect_near(item.corners[2], {1.5f, 3.0f}, "top right");
    // Flipped in x: the left corners sample the right edge of the image.
    expect_near(item.uvs[0], {1.0f, 1.0f}, "uv bottom left");
    expect_near(item.uvs[2], {0.0f, 0.0f}, "uv top right");
    EXPECT_TRUE(item.flip_x);
    EXPECT_FALSE(item.flip_y);
    EXPECT_EQ(item.colors[3], engine::Color(1.0f, 0.5f, 0.25f, 0.8f));
    ASSERT_NE(item.material, nullptr);
    EXPECT_FLOAT_EQ(item.material->get_float("_AddColorFade"), 0.4f);

    r.set_flip_x(false);
    r.set_flip_y(true);
    // Called only to rebuild the queue after the flips changed. The item reference above belongs
    // to the previous build, so the new item is fetched again.
    drawn();
    // The v coordinate is 0 at the top of the image, so an unflipped bottom left corner would have
    // v = 1.
    expect_near(queue.items()[0].uvs[0], {0.0f, 0.0f}, "flip y: bottom left samples the top");
}

TEST_F(RenderScene, SharedMaterialShowsEverywhereUntilARendererTakesItsOwnCopy) {
    auto glow = std::make_shared<engine::Material>("mat_drone");
    glow->set_float("_FullGlowDissolveFade", 1.0f);
    SpriteRenderer& a = sprite("a", {});
    SpriteRenderer& b = sprite("b", {});
    a.set_shared_material(glow);
    b.set_shared_material(glow);

    glow->set_float("_FullGlowDissolveFade", 0.5f);
    // Asking for material() gives this renderer its own copy, taken from the shared one at this
    // moment. The write to the shared material that follows therefore reaches b but not a.
    a.material().set_float("_FullGlowDissolveFade", 0.0f);
    glow->set_float("_FullGlowDissolveFade", 0.25f);

    EXPECT_FLOAT_EQ(a.material_slot().effective()->get_float("_FullGlowDissolveFade"), 0.0f);
    EXPECT_FLOAT_EQ(b.material_slot().effective()->get_float("_FullGlowDissolveFade"), 0.25f);
    EXPECT_EQ(a.material().name(), "mat_drone");

    // Assigning a shared material throws the private copy away, so a shows the shared value of
    // 0.25 again instead of its own 0.
    a.set_shared_material(glow);
    EXPECT_FALSE(a.material_slot().has_instance());
    EXPECT_FLOAT_EQ(a.material_slot().effective()->get_float("_FullGlowDissolveFade"), 0.25f);
}

TEST_F(RenderScene, BeamBecomesScrolledQuadsAndFollowsItsObjectInLocalSpace) {
    GameObject& beam = app.scene().create_object("beam");
    auto& line = beam.add_component<engine::LineRenderer>();
    line.set_texture("fx/laser");
    // Three points make two segments of length 2 each, so the middle point lies exactly half way
    // along the line and each segment becomes one quad.
    line.set_positions({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f}});
    line.set_width(0.4f, 0.2f);
    line.set_texture_scale_x(4.0f);
    line.set_texture_offset_x(-0.5f);

    ASSERT_EQ(drawn().size(), 2u);
    const DrawItem& first = queue.items()[0];
    EXPECT_EQ(first.kind, DrawKind::line);
    expect_near(first.corners[0], {-1.0f, -0.2f}, "start, full width");
    // Half way from 0.4 to 0.2 the width is 0.3, which puts the lower edge 0.15 below the line.
    expect_near(first.corners[1], {1.0f, -0.15f}, "half way, narrower");
    // The u coordinate is the fraction along the whole line times 4, less 0.5: start, middle and
    // end give -0.5, 1.5 and 3.5. Running on across the quads keeps the texture from restarting at
    // each point.
    EXPECT_NEAR(first.uvs[0].x, -0.5f, 1e-5f);
    EXPECT_NEAR(first.uvs[1].x, 1.5f, 1e-5f);
    EXPECT_NEAR(queue.items()[1].uvs[1].x, 3.5f, 1e-5f);
    EXPECT_EQ(queue.items()[1].part, 1u);

    line.set_use_world_space(false);
    // In local space the points are carried up to y from 10 to 12, above the view's top edge at 5.
    // Back in world space the same points ignore the object's position and are seen again.
    beam.transform().set_position({0.0f, 10.0f, 0.0f});
    EXPECT_TRUE(drawn().empty()) << "moved out of view with its object";
    line.set_use_world_space(true);
    EXPECT_EQ(drawn().size(), 2u);
}

}  // namespace
