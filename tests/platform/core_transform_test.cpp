// Transforms through parent chains, rotation math, and finding objects by path.

#include <gtest/gtest.h>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

void expect_near(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct PoseCase {
    const char* name;
    Vec3 parent_pos, parent_euler, parent_scale;
    Vec3 child_local;
    Vec3 child_world;  // expected world position of the child
    Vec3 child_right;  // expected world right() of a child with no local rotation
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParentChain : public ::testing::TestWithParam<PoseCase> {
protected:
    engine::Scene scene;
};

TEST_P(ParentChain, LocalAndWorldAgreeBothWays) {
    const PoseCase& c = GetParam();
    GameObject& parent = scene.create_object("parent");
    parent.transform().set_local_position(c.parent_pos);
    parent.transform().set_local_euler_angles(c.parent_euler);
    parent.transform().set_local_scale(c.parent_scale);
    GameObject& child = scene.create_object("child", &parent);
    child.transform().set_local_position(c.child_local);

    expect_near(child.transform().position(), c.child_world, "world from local");
    expect_near(child.transform().right(), c.child_right, "right");
    expect_near(parent.transform().inverse_transform_point(c.child_world), c.child_local, "inverse");

    child.transform().set_position({0, 0, 0});
    expect_near(child.transform().position(), {0, 0, 0}, "world setter");
    child.transform().set_position(c.child_world);
    expect_near(child.transform().local_position(), c.child_local, "world setter back to local");

    // Re-parenting keeps the world pose by default, and not when asked.
    child.set_parent(nullptr);
    expect_near(child.transform().local_position(), c.child_world, "detached keeps world");
    child.set_parent(&parent);
    expect_near(child.transform().local_position(), c.child_local, "re-attached keeps world");
    child.set_parent(nullptr, false);
    expect_near(child.transform().position(), c.child_local, "detached keeping local");
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ParentChain,
    ::testing::Values(
        PoseCase{"translate", {5, -2, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 0}, {6, -1, 0}, {1, 0, 0}},
        PoseCase{"rotate_z90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        PoseCase{"scale_then_rotate", {1, 1, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {1, 3, 0}, {0, 1, 0}},
        PoseCase{"facing_left_y180", {3, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 2, 0}, {2, 2, 0}, {-1, 0, 0}},
        PoseCase{"facing_left_and_aim", {0, 0, 0}, {0, 180, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        PoseCase{"non_uniform_scale", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rotation, EulerRoundTripsInTheZxyOrder) {
    struct Case {
        Vec3 euler;
        Vec3 rotated_x;  // where local +x ends up
    };
    const Case cases[] = {
        {{0, 0, 90}, {0, 1, 0}},
        {{0, 180, 0}, {-1, 0, 0}},
        {{0, 180, 45}, {-0.70710678f, 0.70710678f, 0}},
        {{30, 60, 10}, {0, 0, 0}},  // only the round trip matters here
    };
    for (const Case& c : cases) {
        engine::Quat q = engine::Quat::from_euler(c.euler);
        Vec3 back = q.to_euler();
        engine::Quat q2 = engine::Quat::from_euler(back);
        std::string what =
            std::to_string(c.euler.x) + "," + std::to_string(c.euler.y) + "," + std::to_string(c.euler.z);
        expect_near(q2.rotate({1, 2, 3}), q.rotate({1, 2, 3}), "round trip " + what);
        if (c.rotated_x != Vec3{}) expect_near(q.rotate({1, 0, 0}), c.rotated_x, "rotates x " + what);
        expect_near(q.inverse().rotate(q.rotate({1, 2, 3})), {1, 2, 3}, "inverse " + what);
    }
    expect_near(engine::Quat::from_euler({0, 180, 30}).to_euler(), {0, 180, 30}, "facing stays readable");
}

TEST(Rotation, RotateAndLookAt) {
    engine::Scene scene;
    GameObject& o = scene.create_object("o");
    o.transform().set_local_position({1, 1, 0});
    o.transform().rotate({0, 0, 30});
    o.transform().rotate({0, 0, 30});
    EXPECT_FLOAT_EQ(o.transform().local_euler_angles().z, 60.0f);
    o.transform().look_at_2d({1, -4, 0});
    expect_near(o.transform().right(), {0, -1, 0}, "right points at the target");
    EXPECT_FLOAT_EQ(engine::angle_deg({-1, 0}), 180.0f);
    EXPECT_FLOAT_EQ(engine::move_towards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(engine::move_towards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(FindByPath, NamesIndicesAndMisses) {
    engine::Scene scene;
    GameObject& ui = scene.create_object("ui");
    GameObject& popup = scene.create_object("popup", &ui);
    for (int i = 0; i < 4; ++i) {
        GameObject& slot = scene.create_object("slot", &popup);
        scene.create_object("title" + std::to_string(i), &slot);
    }
    GameObject& hidden = scene.create_object("hidden", &ui);
    hidden.set_active(false);
    hidden.set_tag("box");

    struct Case {
        const char* path;
        const char* expected;  // name of the object found, or nullptr
    };
    const Case cases[] = {
        {"ui/popup/3/title3", "title3"},
        {"ui/popup/0/title0", "title0"},
        {"ui/popup/slot", "slot"},
        {"ui//popup/", "popup"},
        {"0/1", "hidden"},
        {"ui/popup/4", nullptr},
        {"ui/nope", nullptr},
        {"", nullptr},
        {"ui/popup/3/title2", nullptr},
        {"ui/popup/99999999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* found = scene.find(c.path);
        if (c.expected) {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->name(), c.expected) << c.path;
        } else {
            EXPECT_EQ(found, nullptr) << c.path;
        }
    }
    EXPECT_EQ(popup.find("2/title2"), &popup.child(2).child(0));
    EXPECT_EQ(scene.find_with_tag("box"), nullptr) << "inactive objects are not found by tag";
    hidden.set_active(true);
    EXPECT_EQ(scene.find_with_tag("box"), &hidden);

    popup.child(3).set_sibling_index(0);
    EXPECT_EQ(scene.find("ui/popup/0/title3") != nullptr, true);
    EXPECT_EQ(popup.child(0).sibling_index(), 0u);
}

}  // namespace
