/*
 * Checks which trigger enters and exits are told, to whom and how often. Each test places
 * overlapping bodies whose recorders append to a shared log, steps the scene, changes something
 * and compares the new log entries with the expected ones. Most scenarios run twice through
 * in_both_modes, once for each way of keeping kinematic bodies, and must give the same answer.
 * Entries are sorted before comparison where the order of the two sides does not matter, and
 * compared as they are where it does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::GameObject;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;
using Log = std::vector<std::string>;

namespace {

// GoogleTest builds a fresh fixture for each test, so every test starts with its own scene and a
// pair that overlaps but has not been stepped yet.
class PhysicsTriggerTest : public ::testing::Test {
protected:
    // A kinematic trigger bullet overlapping a dynamic monster.
    PhysicsTriggerTest() { std::tie(bullet, monster) = ps.touching_pair(log); }

    // Hands over the entries since the last call and empties the log, so each check sees only what
    // its own steps caused.
    Log take() { return std::exchange(log, {}); }

    // Must stay above ps: members are destroyed in reverse order, and the recorders in the scene
    // write to this log until they are gone.
    Log log;
    PhysicsScene ps;
    GameObject* bullet = nullptr;
    GameObject* monster = nullptr;
};

// Takes a copy, so the caller's log keeps its order.
Log sorted(Log l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Runs m_body on a fresh scene for each way a kinematic body is kept: in the broad
// phase and by query; the two must meet the same contacts.
void in_both_modes(const std::function<void(PhysicsScene&, Log&)>& m_body) {
    for (const bool query : {false, true}) {
        SCOPED_TRACE(query ? "kinematic by query" : "kinematic in the broad phase");
        Log log;
        PhysicsScene ps;
        // Has to be set before m_body creates anything, because body() reads the flag when it adds
        // the rigid body.
        ps.query_kinematic = query;
        // A failed ASSERT inside m_body only returns from m_body, so the other mode still runs.
        m_body(ps, log);
    }
}

TEST_F(PhysicsTriggerTest, EnterOnceWhileTouchingThenExitWhenApart) {
    ps.step();
    EXPECT_EQ(sorted(take()), (Log{"bullet+monster", "monster+bullet"}));
    ps.step(5);
    EXPECT_TRUE(take().empty()) << "no second enter while still touching";
    // Moves the bullet 9.5 units from the monster, far more than the 0.7 their radii add up to.
    bullet->transform().set_position({10.0f, 0.0f, 0.0f});
    ps.step();
    EXPECT_EQ(sorted(take()), (Log{"bullet-monster", "monster-bullet"}));
    ps.step(2);
    EXPECT_TRUE(take().empty());
}

// One way for a touching pair to part. end runs while the pair is in contact, exits lists what
// must be logged in whatever order, and an empty restore marks the cases where an object is
// destroyed for good.
struct ContactEndCase {
    const char* name;
    std::function<void(PhysicsScene&, GameObject& bullet, GameObject& monster)> end;
    std::function<void(PhysicsScene&, GameObject& bullet, GameObject& monster)> restore;  // or nothing
    Log exits;
};

// Every way a touching pair can end, on either side: exits come once, for
// objects that are still there to hear them, and nothing enters again.
TEST(PhysicsTriggerContact, EndsWhenEitherSideLeaves) {
    auto collider = [](GameObject& o) { return o.get_component<engine::Collider2D>(); };
    // The expected exits follow one rule: if only a collider or a body is switched off, both
    // objects are still active and both hear the exit; if an object is deactivated or destroyed,
    // only the other one hears it.
    const std::vector<ContactEndCase> cases = {
        {"disable bullet collider",
         [&](auto&, auto& b, auto&) { collider(b)->set_enabled(false); },
         [&](auto&, auto& b, auto&) { collider(b)->set_enabled(true); },
         {"bullet-monster", "monster-bullet"}},
        {"disable monster collider",
         [&](auto&, auto&, auto& m) { collider(m)->set_enabled(false); },
         [&](auto&, auto&, auto& m) { collider(m)->set_enabled(true); },
         {"bullet-monster", "monster-bullet"}},
        {"deactivate bullet",
         [](auto&, auto& b, auto&) { b.set_active(false); },
         [](auto&, auto& b, auto&) { b.set_active(true); },
         {"monster-bullet"}},
        {"deactivate monster",
         [](auto&, auto&, auto& m) { m.set_active(false); },
         [](auto&, auto&, auto& m) { m.set_active(true); },
         {"bullet-monster"}},
        {"destroy bullet", [](auto& s, auto& b, auto&) { s.scene.destroy(b); }, nullptr, {"monster-bullet"}},
        {"destroy monster", [](auto& s, auto&, auto& m) { s.scene.destroy(m); }, nullptr, {"bullet-monster"}},
        {"switch off monster body",
         [](auto&, auto&, auto& m) { m.template get_component<engine::Rigidbody2D>()->set_simulated(false); },
         [](auto&, auto&, auto& m) { m.template get_component<engine::Rigidbody2D>()->set_simulated(true); },
         {"bullet-monster", "monster-bullet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](PhysicsScene& ps, Log& log) {
            auto [pb, pm] = ps.touching_pair(log);
            GameObject& b = *pb;
            GameObject& m = *pm;
            // Handles can still be tested after the object is destroyed, whereas the references b
            // and m may then no longer be used.
            auto hb = b.handle(), hm = m.handle();
            ps.step();
            // Drops the two enters so that the next comparison holds exits only.
            log.clear();
            c.end(ps, b, m);
            ps.step();
            EXPECT_EQ(sorted(log), sorted(c.exits));
            log.clear();
            // Further steps show that the exit is not repeated and the pair does not come back by
            // itself.
            ps.step(2);
            EXPECT_TRUE(log.empty());
            if (!c.restore) {
                // One of the two was destroyed, so at least one handle must be empty. There is
                // nothing to restore after that.
                EXPECT_FALSE(hb && hm) << "the destroyed object is gone";
                return;
            }
            c.restore(ps, b, m);
            ps.step();
            EXPECT_EQ(sorted(log), (Log{"bullet+monster", "monster+bullet"}))
                << "touching again enters again";
        });
    }
}

struct KillCase {
    const char* name;
    std::function<void(engine::Scene&, GameObject& other)> kill;
};

// A handler that removes the other object while the pair is being delivered:
// whichever side hears first gets enter and exit, the other side nothing.
TEST(PhysicsTriggerDelivery, HandlerRemovingTheOtherObjectIsSafe) {
    const std::vector<KillCase> cases = {
        {"destroy", [](engine::Scene& s, GameObject& o) { s.destroy(o); }},
        {"destroy now", [](engine::Scene& s, GameObject& o) { s.destroy_immediate(o); }},
        {"deactivate", [](engine::Scene&, GameObject& o) { o.set_active(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](PhysicsScene& ps, Log& log) {
            // Names of one letter, so that the first character of a log entry is the name of the
            // object that heard it.
            auto [b, m] = ps.touching_pair(log, "a", "b");
            // Both sides get the same handler, as the test does not fix which one is told first.
            // The recorder logs the enter before it calls react, so that entry is there even
            // though the other object then goes.
            for (GameObject* o : {b, m})
                o->get_component<ContactRecorder>()->react = [&](GameObject&, GameObject& other) {
                    c.kill(ps.scene, other);
                };
            ps.step(3);
            // Stops here if the count is wrong, since log[0] is read next.
            ASSERT_EQ(log.size(), 2u);
            const std::string first = log[0].substr(0, 1);
            const std::string second = first == "a" ? "b" : "a";
            // If a hears first, the log must be a+b, a-b, with nothing from b.
            EXPECT_EQ(log, (Log{first + "+" + second, first + "-" + second}));
        });
    }
}

// A pooled bullet that switches itself off on its first hit reaches no second monster.
TEST(PhysicsTriggerDelivery, BulletDeactivatedOnFirstHitHitsNoOtherMonster) {
    in_both_modes([](PhysicsScene& ps, Log& log) {
        // Radius 0.3 against 0.4 at a distance of 0.5 overlaps both monsters, while the monsters,
        // 1.0 apart with radii adding up to 0.8, do not touch. Two pairs are therefore due in the
        // same step.
        GameObject& bullet = ps.body("bullet", {0.0f, 0.0f}, BodyType::kinematic, 0.3f, true);
        ps.body("m1", {0.5f, 0.0f}, BodyType::dynamic, 0.4f).add_component<ContactRecorder>(log);
        ps.body("m2", {-0.5f, 0.0f}, BodyType::dynamic, 0.4f).add_component<ContactRecorder>(log);
        bullet.add_component<ContactRecorder>(log).react = [](GameObject& self, GameObject&) {
            self.set_active(false);
        };
        ps.step(2);
        int hits = 0;
        // Counts entries that begin with the bullet's name and a plus sign, which are the enters
        // the bullet itself heard.
        for (const auto& e : log) hits += e.rfind("bullet+", 0) == 0;
        EXPECT_EQ(hits, 1);
        // Monsters hear nothing about a bullet that was already gone, or hear enter then exit.
        Log monster_side;
        for (const auto& e : log)
            if (e[0] == 'm') monster_side.push_back(e);
        EXPECT_TRUE(monster_side.empty() || monster_side.size() == 2u) << testing::PrintToString(log);
    });
}

}  // namespace

namespace {

// A bullet of the given kind, the object it overlaps and whether that object must hear of it. Only
// the other object carries a recorder, so a log with entries means that the two met.
struct MeetCase {
    const char* name;
    BodyType bullet;
    bool bullet_trigger;
    std::function<GameObject&(PhysicsScene&)> other;
    bool meet;
};

// Which pairs of body kinds meet, as the game needs them: trigger bullets hit
// walls and kinematic objects too, not only dynamic monsters.
TEST(PhysicsTriggerKinds, TriggersMeetEveryKindOfBody) {
    // A collider without a rigid body. Being 1 wide and centred at 0.5 it covers x from 0 to 1 and
    // so overlaps the bullet at the origin.
    auto wall = [](PhysicsScene& ps) -> GameObject& {
        GameObject& w = ps.scene.create_object("other");
        w.transform().set_position({0.5f, 0.0f, 0.0f});
        w.add_component<engine::BoxCollider2D>(engine::Vec2{1.0f, 1.0f});
        return w;
    };
    auto kinematic = [](PhysicsScene& ps) -> GameObject& {
        return ps.body("other", {0.5f, 0}, BodyType::kinematic);
    };
    auto dynamic = [](PhysicsScene& ps) -> GameObject& {
        return ps.body("other", {0.5f, 0}, BodyType::dynamic);
    };
    // Box2D makes no contact between two bodies when neither is dynamic, so the first two rows
    // need more than its plain contacts. The last row is the counterpart: without the trigger flag
    // a kinematic body and a wall stay unaware of each other.
    const std::vector<MeetCase> cases = {
        {"kinematic trigger, wall", BodyType::kinematic, true, wall, true},
        {"kinematic trigger, kinematic", BodyType::kinematic, true, kinematic, true},
        {"kinematic trigger, dynamic", BodyType::kinematic, true, dynamic, true},
        {"dynamic trigger, wall", BodyType::dynamic, true, wall, true},
        {"kinematic solid, wall", BodyType::kinematic, false, wall, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](PhysicsScene& ps, Log& log) {
            GameObject& bullet = ps.body("bullet", {0.0f, 0.0f}, c.bullet, 0.2f, c.bullet_trigger);
            c.other(ps).add_component<ContactRecorder>(log);
            auto& rb = *bullet.get_component<engine::Rigidbody2D>();
            rb.set_velocity({0.5f, 0.0f});
            // Strong enough to show at once as a shift to the left if the body were simulated as a
            // dynamic one.
            rb.add_force({-1000.0f, 0.0f});  // a kinematic body ignores forces
            ps.step(2);
            EXPECT_EQ(!log.empty(), c.meet);
            if (c.bullet == BodyType::kinematic) {
                // Two steps at 0.5 units a second come to 0.02.
                EXPECT_NEAR(bullet.transform().position().x, 0.02f, 1e-5f) << "moves by its velocity only";
            }
        });
    }
}

// A wide trigger holds many pairs; pairs leave its list from anywhere, one moves into the gap,
// and what is left must still be told exactly once, in the same order, when the trigger goes.
Log both(const std::string& sign, int k) {
    // Gives the field's entry first and the monster's second: both("+", 2) is field+m2, m2+field.
    const std::string m = "m" + std::to_string(k);
    return {"field" + sign + m, m + sign + "field"};
}

struct LeaveCase {
    const char* name;
    std::vector<int> leave;  // monsters that step out of the field, one per step, in this order
    int back;                // the monster that steps in again afterwards
    // Compared without sorting. In each case the monster that came back is told last, and the
    // field's entry stands before the monster's.
    Log drop;                // what the field's switch-off tells, in order
};

TEST(PhysicsTriggerPairs, PairsLeavingAWideTriggerFromAnywhereLeaveTheRestIntact) {
    // The cases differ in where the leaving pairs stand in the list. Repeating a number in leave
    // makes that monster come back in before it goes out again, as 2 does in the last case.
    const std::vector<LeaveCase> cases = {
        {"first, last, middle",
         {0, 5, 2},
         0,
         {"field-m1", "m1-field", "field-m4", "m4-field", "field-m3", "m3-field", "field-m0", "m0-field"}},
        {"the list's end first",
         {5, 4, 3},
         4,
         {"field-m0", "m0-field", "field-m1", "m1-field", "field-m2", "m2-field", "field-m4", "m4-field"}},
        {"every one but one", {1, 3, 0, 5, 2}, 3, {"field-m4", "m4-field", "field-m3", "m3-field"}},
        {"one that left comes back and leaves again",
         {2, 2, 1},
         2,
         {"field-m5", "m5-field", "field-m4", "m4-field", "field-m3", "m3-field", "field-m0", "m0-field",
          "field-m2", "m2-field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in_both_modes([&](PhysicsScene& ps, Log& log) {
            GameObject& field = ps.body("field", {0.0f, 0.0f}, BodyType::kinematic, 4.0f, true);
            field.add_component<ContactRecorder>(log);
            std::vector<GameObject*> monsters;
            // Places the six at x = -2.5 to 2.5, one unit apart: clear of each other with a radius
            // of 0.3 and well inside the field's radius of 4.
            auto home = [](int k) { return engine::Vec3{-2.5f + static_cast<float>(k), 0.0f, 0.0f}; };
            for (int k = 0; k < 6; ++k) {
                monsters.push_back(&ps.body("m" + std::to_string(k), home(k).xy(), BodyType::dynamic, 0.3f));
                monsters.back()->add_component<ContactRecorder>(log);
            }
            ps.step();
            // Six monsters, each pair told to both sides.
            ASSERT_EQ(log.size(), 12u);
            log.clear();
            std::vector<bool> inside(6, true);
            for (const int k : c.leave) {
                // A monster already out comes back first, then leaves again.
                if (!inside[k]) {
                    monsters[k]->transform().set_position(home(k));
                    ps.step();
                    EXPECT_EQ(sorted(log), sorted(both("+", k))) << "m" << k << " back in";
                    log.clear();
                }
                // Each monster has its own parking place, five units from the next, so those
                // outside do not push each other about.
                monsters[k]->transform().set_position({40.0f + 5.0f * static_cast<float>(k), 40.0f, 0.0f});
                ps.step();
                EXPECT_EQ(sorted(log), sorted(both("-", k))) << "m" << k << " out";
                log.clear();
                inside[k] = false;
            }
            // Every case names a monster that has left by now, so it joins again after the pairs
            // that stayed, which is why it comes last in drop.
            if (!inside[c.back]) {
                monsters[c.back]->transform().set_position(home(c.back));
                ps.step();
                EXPECT_EQ(sorted(log), sorted(both("+", c.back))) << "m" << c.back << " back in";
                log.clear();
            }
            ps.step(2);
            EXPECT_TRUE(log.empty()) << "nothing more while nothing moves";
            log.clear();
            auto* collider = field.get_component<engine::Collider2D>();
            // Only the collider goes off. The field object stays active and hears its own exits,
            // so both halves of every pair are expected.
            collider->set_enabled(false);
            ps.step();
            // The order is part of the check here: a pair lost, doubled or misplaced when a gap
            // was filled would show.
            EXPECT_EQ(log, c.drop);
            log.clear();
            ps.step(2);
            EXPECT_TRUE(log.empty()) << "every pair went with the field";
            collider->set_enabled(true);
            ps.step();
            Log enters;
            // Inside are the monsters that did not leave and the one that came back: in the first
            // case m1, m3, m4 and m0, which makes eight entries.
            for (int k = 0; k < 6; ++k)
                if (k == c.back || std::find(c.leave.begin(), c.leave.end(), k) == c.leave.end())
                    for (const auto& e : both("+", k)) enters.push_back(e);
            EXPECT_EQ(sorted(log), sorted(enters)) << "each monster inside enters once again";
        });
    }
}

}  // namespace
