// Nested prefab instances, repeated instances and templates cloned by the scene.

#include <gtest/gtest.h>

#include "prefab_test_util.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using prefab_test::Mover;
using prefab_test::Tether;

class PrefabInstances : public prefab_test::PrefabTest {};

// Both children have a "muzzle" of their own, so a reference resolved from the wrong root would
// show up as a pointer to another object.
TEST_F(PrefabInstances, NestedPrefabTakesOverridesAndKeepsItsOwnReferences) {
    GameObject* turret = make("turret");
    ASSERT_NE(turret, nullptr);
    GameObject* barrel = turret->find("barrel");
    GameObject* spare = turret->find("spare");
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(spare, nullptr);

    // Overrides replace only what they name: the position, not the gun's scale.
    EXPECT_EQ(barrel->tag(), "weapon");
    EXPECT_EQ(barrel->transform().local_position(), Vec3(0, 1, 0));
    EXPECT_EQ(barrel->transform().local_scale(), Vec3(2, 3, 1));
    EXPECT_EQ(spare->transform().local_position(), Vec3(5, 5, 0));
    EXPECT_FALSE(spare->active_self());

    // The gun's own references resolve from the gun's root, the outer ones from the turret's.
    EXPECT_EQ(barrel->get_component<Mover>()->target.get(), barrel->find("muzzle"));
    EXPECT_EQ(spare->get_component<Mover>()->target.get(), spare->find("muzzle"));
    const Mover& outer = *turret->get_component<Mover>();
    // From the turret this muzzle lies one level deeper, yet it must be the same object that the
    // barrel's own Mover targets.
    EXPECT_EQ(outer.target.get(), barrel->find("muzzle"));
    ASSERT_EQ(outer.crew.size(), 2u);
    EXPECT_EQ(outer.crew[1].get(), spare);

    // The inactive spare has not woken.
    EXPECT_EQ(journal,
              (core_test::Journal{"turret:awake+refs", "turret:enable", "gun:awake+refs", "gun:enable"}));
}

// Every reference of the robot's tree, to compare two copies.
std::vector<const void*> reference_targets(const GameObject& robot) {
    const Mover& m = *robot.get_component<Mover>();
    const Tether& t = *robot.find("wing")->get_component<Tether>();
    // Null handles are collected too, so that expect_all_inside can report a reference that was
    // never filled in.
    std::vector<const void*> out{m.target.get(), m.buddy.get(), t.anchor().get()};
    for (const auto& h : m.crew) out.push_back(h.get());
    for (const auto& h : m.guards) out.push_back(h.get());
    for (const auto& h : t.links()) out.push_back(h.get());
    return out;
}

// Matching is by raw address, so a handle's typed pointer and the reference from component(i) must
// convert to the same const void*.
void expect_all_inside(const GameObject& root, const std::vector<const void*>& targets,
                       const std::vector<const void*>& allowed) {
    for (const void* t : targets) {
        EXPECT_NE(t, nullptr);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), t), allowed.end())
            << "points outside " << root.name();
    }
}

// Every object and component of a tree.
std::vector<const void*> members(const GameObject& o) {
    // Goes depth first: the object, its components, then each child's subtree. Components must be
    // in the list because buddy, guards and anchor point at them, not at objects.
    std::vector<const void*> out{&o};
    for (std::size_t i = 0; i < o.component_count(); ++i) out.push_back(&o.component(i));
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        // Kept in a local because insert needs begin and end of one and the same vector; two calls
        // to members would give iterators of two.
        auto sub = members(o.child(i));
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

TEST_F(PrefabInstances, TwoInstancesAreIndependentCopies) {
    GameObject* a = make("robot");
    GameObject* b = make("robot");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    expect_all_inside(*a, reference_targets(*a), members(*a));
    expect_all_inside(*b, reference_targets(*b), members(*b));

    // Writing to one copy and reading the other shows that field values are not shared: b still
    // has the 2.5 from the prefab.
    a->get_component<Mover>()->speed = 9.0f;
    EXPECT_FLOAT_EQ(b->get_component<Mover>()->speed, 2.5f);
    // With a gone, a handle of b that had pointed into a's tree could no longer match b's own
    // wing.
    app.scene().destroy_immediate(*a);
    EXPECT_EQ(b->get_component<Mover>()->buddy.get(), b->find("wing")->get_component<Mover>());
}

TEST_F(PrefabInstances, TemplateStaysAsleepAndClonesRelinkTheirReferences) {
    GameObject& pool = app.scene().create_object("pool");
    auto result = library.instantiate_template(app.scene(), "robot", &pool);
    ASSERT_TRUE(result) << result.error().text();
    GameObject& tmpl = *result.object();
    EXPECT_FALSE(tmpl.active_self());
    EXPECT_TRUE(journal.empty());
    // Inside the template the children keep the flags the file gave them.
    EXPECT_TRUE(tmpl.find("wing")->active_self());
    EXPECT_FALSE(tmpl.find("muzzle/right")->active_self());

    // The clone comes from the live template, not from the file, so its handles have to be moved
    // from the template's objects to its own.
    GameObject& copy = app.scene().instantiate(tmpl, &pool);
    copy.set_active(true);
    // The journal was still empty after the template was built, so the first entry belongs to the
    // copy. Its "+refs" means that target or buddy was already set when it woke.
    EXPECT_EQ(journal.front(), "R-1:awake+refs");
    expect_all_inside(copy, reference_targets(copy), members(copy));
    // Relinking the copy must leave the template's own handles alone, or later clones would start
    // from wrong references.
    expect_all_inside(tmpl, reference_targets(tmpl), members(tmpl));
}

}  // namespace
