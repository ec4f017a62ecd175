// A prefab tree with every field kind and reference form, built into a scene.

#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"
#include "prefab_test_util.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using prefab_test::Mood;
using prefab_test::Mover;
using prefab_test::Tether;

class PrefabRoundTrip : public prefab_test::PrefabTest {};

// Transforms are checked as local values, so the robot's own turn of 90 degrees and scale of 2 do
// not show in the numbers of its children.
TEST_F(PrefabRoundTrip, ObjectsKeepNamesTagsLayersActivityAndTransforms) {
    GameObject* robot = make("robot");
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->name(), "robot");
    EXPECT_EQ(robot->tag(), "player1");
    EXPECT_EQ(robot->layer(), 3);
    EXPECT_TRUE(robot->active_in_hierarchy());
    EXPECT_EQ(robot->transform().local_position(), Vec3(1, 2, 0));
    EXPECT_EQ(robot->transform().local_euler_angles(), Vec3(0, 0, 90));
    EXPECT_EQ(robot->transform().local_scale(), Vec3(2, 2, 2));

    GameObject* left = robot->find("muzzle/left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().local_position(), Vec3(-0.5f, 1, -2));
    EXPECT_EQ(left->transform().local_euler_angles(), Vec3(0, 180, 0));
    EXPECT_EQ(left->transform().local_scale(), Vec3(1, 3, 1));
    EXPECT_EQ(left->tag(), "Untagged");
    EXPECT_FALSE(robot->find("muzzle/right")->active_self());
    // The component's own switch, separate from the object's active flag. The lifecycle test
    // relies on it: this Mover wakes but is not enabled.
    EXPECT_EQ(robot->find("wing/tip")->get_component<Mover>()->enabled(), false);
}

TEST_F(PrefabRoundTrip, FieldsOfEveryKindAreWritten) {
    GameObject* robot = make("robot");
    ASSERT_NE(robot, nullptr);
    const Mover& m = *robot->get_component<Mover>();
    EXPECT_FLOAT_EQ(m.speed, 2.5f);
    EXPECT_EQ(m.lives, 3);
    EXPECT_EQ(m.label, "R-1");
    EXPECT_TRUE(m.flying);
    EXPECT_EQ(m.dir, Vec2(0, 1));
    EXPECT_EQ(m.home, Vec3(1, 2, 3));
    // The comparison is exact and an alpha of 128 out of 255 has no short decimal form, so the
    // expected colour is made from bytes too.
    EXPECT_EQ(m.tint, engine::Color::from_rgba8(255, 0, 0, 128));
    EXPECT_EQ(m.mood, Mood::angry);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would split the macro's arguments.
    EXPECT_EQ(m.waypoints, (std::vector<Vec2>{{0, 0}, {1.5f, -1}}));
    EXPECT_EQ(m.moods, (std::vector<Mood>{Mood::angry, Mood::calm}));
    // secret_ is private, so the value can only have come through set_secret, which the fixture
    // registers as the "secret" field.
    EXPECT_EQ(m.secret(), 42);
}

// References are compared by address with what find returns from this robot, so equal names
// elsewhere in the scene would not satisfy them.
TEST_F(PrefabRoundTrip, ReferencesPointIntoTheNewTree) {
    GameObject* robot = make("robot");
    ASSERT_NE(robot, nullptr);
    const Mover& m = *robot->get_component<Mover>();
    GameObject* wing = robot->find("wing");
    GameObject* tip = robot->find("wing/tip");
    // This target is inactive, as the first test checks, so resolving a reference must not skip
    // inactive objects.
    EXPECT_EQ(m.target.get(), robot->find("muzzle/right"));
    EXPECT_EQ(m.buddy.get(), wing->get_component<Mover>());
    // A component on the referring object's sibling.
    EXPECT_EQ(wing->get_component<Mover>()->buddy.get(), robot->find("muzzle")->get_component<Mover>());
    // Stops the test on a short list, since the lines below index into it. The order of the
    // entries matters as well.
    ASSERT_EQ(m.crew.size(), 3u);
    EXPECT_EQ(m.crew[0].get(), robot->find("muzzle/left"));
    EXPECT_EQ(m.crew[1].get(), robot->find("muzzle/right"));
    // A reference may also lead back to the root, the very object whose Mover holds the list.
    EXPECT_EQ(m.crew[2].get(), robot);
    ASSERT_EQ(m.guards.size(), 2u);
    EXPECT_EQ(m.guards[0].get(), wing->get_component<Mover>());
    EXPECT_EQ(m.guards[1].get(), tip->get_component<Mover>());
    // A reference that is not set stays a null handle and is no error; the same Mover does have a
    // buddy.
    EXPECT_FALSE(wing->get_component<Mover>()->target);

    // Handles reported only through visit_refs.
    const Tether& t = *wing->get_component<Tether>();
    // Mover's fields are registered one by one, but Tether is added without any, so its private
    // handles can be reached only by the names it passes to the visitor. This one points from the
    // wing up to the robot's Mover.
    EXPECT_EQ(t.anchor().get(), &m);
    ASSERT_EQ(t.links().size(), 2u);
    EXPECT_EQ(t.links()[0].get(), robot->find("muzzle"));
    EXPECT_EQ(t.links()[1].get(), tip);
}

// Mover adds "+refs" only if target or buddy is set, so muzzle's plain "awake" means it has
// neither. The robot's buddy sits on the wing, which wakes later, yet "+asleep-buddy" is absent:
// the whole tree was already active when the first awake ran.
TEST_F(PrefabRoundTrip, LifecycleRunsOnceOverTheFinishedTree) {
    GameObject* robot = make("robot");
    ASSERT_NE(robot, nullptr);
    // Tree order, references already resolved at awake, the disabled one awoken but not enabled.
    EXPECT_EQ(journal, (core_test::Journal{"R-1:awake+refs", "R-1:enable", "muzzle:awake", "muzzle:enable",
                                           "wing:awake+refs", "wing:enable", "tip:awake"}));
}

TEST_F(PrefabRoundTrip, BuildsUnderAParentAtTheLocalPose) {
    GameObject& holder = app.scene().create_object("holder");
    // Moved before the build, so the world position is the sum of both: 10 + 1 = 11 in x and 0 + 2
    // = 2 in y. Had the prefab's position been taken as a world one, x would be 1.
    holder.transform().set_local_position({10, 0, 0});
    GameObject* robot = make("robot", &holder);
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->parent(), &holder);
    EXPECT_EQ(robot->transform().position(), Vec3(11, 2, 0));
}

// These types come from register_engine_components, which the fixture calls before adding its own.
// Each group of checks reads values back through the component's getters.
TEST_F(PrefabRoundTrip, EngineComponentsTakeTheirFields) {
    GameObject* parts = make("engine_parts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->get_component<engine::Rigidbody2D>()->body_type(), engine::BodyType::kinematic);
    EXPECT_TRUE(parts->get_component<engine::Rigidbody2D>()->fixed_rotation());
    const auto& circle = *parts->get_component<engine::CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle.radius(), 0.75f);
    EXPECT_TRUE(circle.is_trigger());
    EXPECT_EQ(circle.offset(), Vec2(0, 0.5f));
    const auto& sprite = *parts->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(sprite.sprite(), "monster/slime_01");
    EXPECT_EQ(sprite.color(), engine::Color(0, 1, 0));
    EXPECT_EQ(sprite.sorting_order(), 4);
    // Asserted first because the next line reads a shader value through this pointer.
    ASSERT_NE(sprite.material_slot().effective(), nullptr);
    EXPECT_FLOAT_EQ(sprite.material_slot().effective()->get_float("_AddColorFade"), 0.25f);
    // No frame has been stepped here, so the animator must already be in its state when
    // instantiate returns.
    EXPECT_EQ(parts->get_component<engine::Animator>()->current_state_name(), "idle");
    // A reference from a child up to the prefab's root.
    EXPECT_EQ(parts->find("camera")->get_component<engine::Camera2D>()->follow_target().get(), parts);
    EXPECT_EQ(parts->find("ui/icon")->get_component<engine::Image>()->fill_method(),
              engine::FillMethod::radial);
    // The button and its graphic sit on sibling objects under "ui", so the reference has to leave
    // the button's own subtree.
    EXPECT_EQ(parts->find("ui/ok")->get_component<engine::Button>()->target_graphic().get(),
              parts->find("ui/icon")->get_component<engine::Image>());
    const auto& stick = *parts->find("ui/stick")->get_component<engine::Joystick>();
    EXPECT_EQ(stick.mode(), engine::JoystickMode::fixed);
    EXPECT_EQ(stick.background().get(), parts->find("ui/stick/bg")->get_component<engine::RectTransform>());
    // The knob lies two levels below the joystick, inside the background, so the path has to be
    // followed through a nested child.
    EXPECT_EQ(stick.handle().get(), parts->find("ui/stick/bg/knob")->get_component<engine::RectTransform>());
    EXPECT_EQ(parts->find("ui/list")->get_component<engine::ScrollView>()->content().get(),
              parts->find("ui/list/content")->get_component<engine::RectTransform>());
    // Read from the same object as the button above, which shows that several components on one
    // object each get their own fields.
    const auto& text = *parts->find("ui/ok")->get_component<engine::Text>();
    EXPECT_EQ(text.horizontal_align(), engine::HorizontalAlign::center);
    EXPECT_TRUE(text.best_fit());
}

}  // namespace
