// Variants and deep overrides: a file that is its base plus overrides, and nested
// instances whose overrides reach components and children.

#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "prefab_test_util.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using prefab_test::Mover;
using prefab_test::Tether;

class PrefabVariants : public prefab_test::PrefabTest {};

TEST_F(PrefabVariants, VariantChangesOnlyWhatItNamesAndChainsOnVariants) {
    GameObject* heavy = make("heavy_gun");
    GameObject* tethered = make("tethered_gun");
    ASSERT_NE(heavy, nullptr);
    ASSERT_NE(tethered, nullptr);

    // The base's scale and label stay; the speed, a child's keys and a new child come from the variant.
    EXPECT_EQ(heavy->name(), "heavy");
    EXPECT_EQ(heavy->transform().local_scale(), Vec3(2, 3, 1));
    const Mover& m = *heavy->get_component<Mover>();
    EXPECT_EQ(m.label, "gun");
    EXPECT_EQ(m.speed, 3.0f);
    ASSERT_EQ(heavy->child_count(), 2u);
    EXPECT_EQ(heavy->child(0).tag(), "hot");
    EXPECT_EQ(heavy->child(0).transform().local_position(), Vec3(0, 2, 0));
    EXPECT_EQ(m.target.get(), &heavy->child(1));
    EXPECT_EQ(heavy->child(1).name(), "barrel");

    // A variant of the variant: its fields on top, a new component after the base's.
    const Mover& t = *tethered->get_component<Mover>();
    EXPECT_EQ(t.speed, 3.0f);
    EXPECT_EQ(t.lives, 2);
    ASSERT_EQ(tethered->component_count(), 2u);
    const Tether* tether = tethered->get_component<Tether>();
    ASSERT_NE(tether, nullptr);
    EXPECT_EQ(tether->anchor().get(), &t);
    ASSERT_EQ(tether->links().size(), 1u);
    EXPECT_EQ(tether->links()[0].get(), tethered->find("muzzle"));
}

TEST_F(PrefabVariants, NestedInstanceOverridesReachItsComponentsAndChildren) {
    GameObject* rack = make("gun_rack");
    ASSERT_NE(rack, nullptr);
    GameObject* left = rack->find("left");
    GameObject* right = rack->find("right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->get_component<Mover>()->label, "left");
    EXPECT_EQ(left->get_component<Mover>()->target.get(), left->find("muzzle"));
    EXPECT_FALSE(right->find("muzzle")->active_self());
    EXPECT_TRUE(right->find("barrel")->active_self());
    EXPECT_EQ(right->get_component<Mover>()->speed, 3.0f);
}

TEST_F(PrefabVariants, NestedStructsMergeKeyByKeyAndNamedListsEntryByName) {
    GameObject* sleepy = make("sleepy_dancer");
    ASSERT_NE(sleepy, nullptr);
    const engine::AnimatorController& c = *sleepy->get_component<engine::Animator>()->controller();
    EXPECT_EQ(c.default_state, "walk");
    ASSERT_EQ(c.parameters.size(), 1u);
    ASSERT_EQ(c.states.size(), 3u);
    // idle keeps its length and loop and takes new frames; walk is untouched; nap is added.
    EXPECT_EQ(c.states[0].frames.sprites, std::vector<std::string>{"robot/shield"});
    EXPECT_EQ(c.states[0].length, 0.5f);
    EXPECT_TRUE(c.states[0].loop);
    EXPECT_EQ(c.states[1].frames.sprites, std::vector<std::string>{"robot/body_0"});
    EXPECT_EQ(c.states[2].name, "nap");
    // A list without names is replaced whole.
    ASSERT_EQ(c.transitions.size(), 1u);
    EXPECT_EQ(c.transitions[0].from, "walk");
}

}  // namespace
