/*
 * Checks that a physics observer hears enough to mirror the Box2D world. Tally records the bodies,
 * fixtures and latest state it is told of, and its callbacks fail at once on a double creation or
 * an unknown removal. The first test makes one structural change at a time, steps, and compares
 * the tally with the world's own lists. The second clears the recorded states before each change
 * and looks up what was told about one body. In both tables later rows build on the state left by
 * earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::GameObject;
using physics_test::PhysicsScene;

namespace {

// Keeps the bodies and fixtures it was told of, as a twin of the world would.
class Tally : public engine::PhysicsObserver {
public:
    void body_added(b2Body& m_body) override { EXPECT_TRUE(bodies.insert(&m_body).second); }
    // Walks the fixture list, so the notice has to come while the fixtures are still attached.
    // Fixtures going down with their body are dropped here without a notice of their own, and the
    // erase count is ignored, so one already reported as removed does no harm.
    void body_removing(b2Body& m_body) override {
        EXPECT_EQ(bodies.erase(&m_body), 1u);
        for (b2Fixture* f = m_body.GetFixtureList(); f; f = f->GetNext()) fixtures.erase(f);
    }
    // A body must be announced before its first fixture, or a twin would have nothing to attach
    // the fixture to.
    void fixture_added(b2Fixture& m_fixture) override {
        EXPECT_TRUE(bodies.count(m_fixture.GetBody())) << "a fixture on a body never announced";
        EXPECT_TRUE(fixtures.insert(&m_fixture).second);
    }
    void fixture_removing(b2Fixture& m_fixture) override { EXPECT_EQ(fixtures.erase(&m_fixture), 1u); }
    // Overwrites the earlier entry, so only the last notice per body survives until the check. The
    // filter's categoryBits is read as a plain layer number: after set_layer(9) the test expects
    // 9, not a mask with bit 9 set.
    void body_changed(b2Body& m_body, bool m_teleported) override {
        told[&m_body] = {
            m_body.GetPosition(), m_body.IsEnabled(), m_teleported,
            m_body.GetFixtureList() ? m_body.GetFixtureList()->GetFilterData().categoryBits : -1};
    }
    void before_step(float) override { ++steps; }
    void after_step() override { ++after_steps; }

    struct Told {
        b2Vec2 position;
        bool enabled;
        bool teleported;
        int layer;  // the first fixture's (-1: none; a switched-off object's colliders leave)
    };
    std::set<b2Body*> bodies;
    std::set<b2Fixture*> fixtures;
    std::map<b2Body*, Told> told;
    int steps = 0;
    int after_steps = 0;
};

// Takes Box2D's own body and fixture lists as the truth. Comparing whole sets of pointers finds
// both a missed creation and an entry that outlived its object.
void expect_tally_matches(PhysicsScene& m_ps, const Tally& m_tally, const char* m_after) {
    std::set<b2Body*> bodies;
    std::set<b2Fixture*> fixtures;
    for (b2Body* b = m_ps.world.b2_world().GetBodyList(); b; b = b->GetNext()) {
        bodies.insert(b);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(f);
    }
    EXPECT_EQ(m_tally.bodies, bodies) << "after " << m_after;
    EXPECT_EQ(m_tally.fixtures, fixtures) << "after " << m_after;
}

}  // namespace

// A twin that misses one creation or removal drifts from the world for good; each change the
// engine makes to Box2D's bodies or fixtures has to be told.
TEST(PhysicsObserver, IsToldOfEveryBodyAndFixtureChange) {
    PhysicsScene ps;
    auto tally = std::make_shared<Tally>();
    GameObject& early = ps.body("early", {0, 0}, BodyType::dynamic);
    ps.world.add_observer(tally);
    // What existed before the observer came is its owner's to copy.
    tally->bodies.insert(early.get_component<engine::Rigidbody2D>()->body());
    tally->fixtures.insert(early.get_component<engine::Rigidbody2D>()->body()->GetFixtureList());

    struct Change {
        const char* name;
        std::function<void()> run;
    };
    // Filled in by the first and fifth changes and used by later ones; the lambdas capture by
    // reference, so they see the pointers as they are when run.
    GameObject* bullet = nullptr;
    GameObject* parent = nullptr;
    const std::vector<Change> changes = {
        {"a body with a collider",
         [&] {
             bullet = &ps.body("bullet", {2, 0}, BodyType::kinematic, 0.1f, true);
         }},
        {"a collider without a body (a static body of its own)",
         [&] {
             ps.scene.create_object("wall").add_component<engine::BoxCollider2D>(engine::Vec2{1, 1});
         }},
        {"a trigger turned solid (fixture rebuilt)",
         [&] { bullet->get_component<engine::Collider2D>()->set_trigger(false); }},
        {"a scale change (fixture rebuilt at the step)",
         [&] {
             bullet->transform().set_local_scale({2, 2, 1});
         }},
        {"a parent body with a child collider",
         [&] {
             parent = &ps.body("parent", {5, 5}, BodyType::dynamic);
             GameObject& child = ps.scene.create_object("child", parent);
             child.add_component<engine::CircleCollider2D>(0.3f);
         }},
        {"the parent's body removed (the child's collider moves to a static body)",
         [&] { ps.scene.destroy_immediate(*parent->get_component<engine::Rigidbody2D>()); }},
        {"a pooled object deactivated and back",
         [&] {
             bullet->set_active(false);
             bullet->set_active(true);
         }},
        {"objects destroyed",
         [&] {
             ps.scene.destroy(*bullet);
             ps.scene.destroy(*parent);
         }},
    };
    int steps = 0;
    for (const Change& c : changes) {
        c.run();
        // Some changes reach Box2D only during a step, such as the fixture rebuild after a
        // scaling, so the comparison has to wait until the step is over.
        ps.step();
        ++steps;
        expect_tally_matches(ps, *tally, c.name);
    }
    // Each pass steps once, so both hooks must have fired exactly once per pass.
    EXPECT_EQ(tally->steps, steps);
    EXPECT_EQ(tally->after_steps, steps);
}

// A twin copies a body's pose, switch and filter when it is told, in the order they happen; a
// change by code that goes untold leaves the twin a step behind.
TEST(PhysicsObserver, IsToldOfEachChangeByCode) {
    PhysicsScene ps;
    auto tally = std::make_shared<Tally>();
    ps.world.add_observer(tally);
    GameObject& mover = ps.body("mover", {0, 0}, BodyType::dynamic);
    GameObject& wall = ps.scene.create_object("wall");
    wall.add_component<engine::BoxCollider2D>(engine::Vec2{1, 1});
    ps.step();
    b2Body* mover_body = mover.get_component<engine::Rigidbody2D>()->body();
    b2Body* wall_body = nullptr;
    // The wall has no Rigidbody2D to ask for its body. The observer came before both objects, so
    // the tally holds both bodies and the one that is not the mover's is the wall's.
    for (b2Body* b : tally->bodies)
        if (b != mover_body) wall_body = b;
    ASSERT_NE(wall_body, nullptr);

    struct Change {
        const char* name;
        std::function<void()> run;
        b2Body* body;
        // The state the last notice must carry. The pointers and positions run on through the
        // table: the row that switches the mover off still expects (300, 1) from the far move, so
        // the b2Body must survive deactivation.
        Tally::Told expected;
    };
    const std::vector<Change> changes = {
        {"a body moved by code",
         [&] {
             mover.transform().set_position({3, 1, 0});
         },
         mover_body,
         {{3, 1}, true, true, 0}},
        {"a far one-step move (teleported)",
         [&] {
             // The mover stands at (3, 1), so this asks for 297 units in one step, far beyond the
             // distance Box2D lets a body travel in a step. It therefore has to be told as a
             // teleport.
             mover.get_component<engine::Rigidbody2D>()->move_position({300, 1});
         },
         mover_body,
         {{300, 1}, true, true, 0}},
        {"a collider without a body moved",
         [&] {
             wall.transform().set_position({-5, 2, 0});
         },
         wall_body,
         {{-5, 2}, true, true, 0}},
        {"a body switched off", [&] { mover.set_active(false); }, mover_body, {{300, 1}, false, false, -1}},
        {"a body switched on where code put it meanwhile",
         [&] {
             mover.transform().set_position({1, 1, 0});
             mover.set_active(true);
         },
         mover_body,
         {{1, 1}, true, false, 0}},
        {"a layer change", [&] { mover.set_layer(9); }, mover_body, {{1, 1}, true, false, 9}},
    };
    for (const Change& c : changes) {
        // Otherwise a notice left from the previous row could pass for the one this change owes.
        tally->told.clear();
        c.run();
        ps.step();
        const auto it = tally->told.find(c.body);
        ASSERT_NE(it, tally->told.end()) << c.name << ": not told";
        EXPECT_EQ(it->second.position, c.expected.position) << c.name;
        EXPECT_EQ(it->second.enabled, c.expected.enabled) << c.name;
        EXPECT_EQ(it->second.layer, c.expected.layer) << c.name;
        // Only a true flag is demanded; rows with false leave it open.
        if (c.expected.teleported) EXPECT_TRUE(it->second.teleported) << c.name;
    }
}
