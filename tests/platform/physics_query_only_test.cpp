// Bodies that run by query must be indistinguishable from Box2D bodies to the code that
// hears their triggers: the same enters and exits in the same steps, the same flight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <box2d/b2_world.h>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::GameObject;
using engine::Vec2;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;
using Log = std::vector<std::string>;

namespace {

struct Flight {
    std::vector<Log> steps;  // what was heard, sorted, step by step
    std::vector<Log> heard;  // the same in the order it was heard
    std::vector<Vec2> bullets;
    int proxies = 0;  // Box2D's broad-phase proxies mid-run
};

bool is_hit(const std::string& m_event) {
    return m_event.rfind("bullet", 0) == 0 &&
           (m_event.find("+monster") != std::string::npos || m_event.find("+wall") != std::string::npos);
}

// Bullets fired from the centre through a ring of moving monsters at walls, kinematic
// areas and a static pad. A piercing bullet flies on; any other switches itself off on its
// first monster or wall and is fired again later, as pooled shots are.
Flight play(bool query, bool piercing, engine::ShotLookup lookup = engine::ShotLookup::automatic) {
    Log log;
    PhysicsScene ps;
    ps.query_kinematic = query;
    ps.world.set_shot_lookup(lookup);
    constexpr int bullet_layer = 10;  // bullets pass each other, as in the battle
    ps.world.set_layer_collision(bullet_layer, bullet_layer, false);
    for (int i = 0; i < 4; ++i) {
        GameObject& w = ps.scene.create_object("wall" + std::to_string(i));
        const float s = i % 2 ? -10.5f : 10.5f;
        w.transform().set_position(i < 2 ? engine::Vec3{s, 0, 0} : engine::Vec3{0, s, 0});
        w.add_component<engine::BoxCollider2D>(i < 2 ? Vec2{1, 22} : Vec2{22, 1});
        w.add_component<ContactRecorder>(log);
    }
    std::vector<GameObject*> monsters;
    for (int i = 0; i < 12; ++i) {
        const float a = i * 0.5236f;
        GameObject& m = ps.body("monster" + std::to_string(i), {6 * std::cos(a), 6 * std::sin(a)},
                                BodyType::dynamic, 0.4f);
        m.add_component<ContactRecorder>(log);
        monsters.push_back(&m);
    }
    GameObject& zone = ps.scene.create_object("zone");  // a kinematic area in the broad phase
    zone.transform().set_position({3, 3, 0});
    zone.add_component<engine::Rigidbody2D>(BodyType::kinematic).set_velocity({-0.4f, 0.1f});
    zone.add_component<engine::CircleCollider2D>(1.5f).set_trigger(true);
    zone.add_component<ContactRecorder>(log);
    GameObject& pad = ps.scene.create_object("pad");  // a trigger on a static body of its own
    pad.transform().set_position({-4, 2, 0});
    pad.add_component<engine::CircleCollider2D>(1.0f).set_trigger(true);
    pad.add_component<ContactRecorder>(log);
    GameObject& crate = ps.body("crate", {2, -5}, BodyType::kinematic, 0.6f);  // solid, so never by query
    crate.add_component<ContactRecorder>(log);

    std::vector<GameObject*> bullets;
    for (int i = 0; i < 24; ++i) {
        GameObject& b = ps.scene.create_object("bullet" + std::to_string(i));
        b.set_layer(bullet_layer);
        b.add_component<engine::Rigidbody2D>(BodyType::kinematic).set_query_only(query);
        b.add_component<engine::CircleCollider2D>(0.1f).set_trigger(true);
        b.add_component<ContactRecorder>(log).react = [piercing](GameObject& self, GameObject& other) {
            if (!piercing && (other.name().rfind("monster", 0) == 0 || other.name().rfind("wall", 0) == 0))
                self.set_active(false);
        };
        bullets.push_back(&b);
    }
    auto fire = [&](int round) {
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            GameObject& b = *bullets[i];
            if (b.active_self() && round > 0 && !piercing) continue;
            b.set_active(true);
            b.transform().set_position({0, 0, 0});
            const float a = static_cast<float>(i) * 0.2618f + static_cast<float>(round) * 0.11f;
            b.get_component<engine::Rigidbody2D>()->set_velocity({20 * std::cos(a), 20 * std::sin(a)});
        }
    };
    Flight run;
    for (int step = 0; step < 200; ++step) {
        if (step % 25 == 0) fire(step / 25);
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            const float a = static_cast<float>(i) * 0.5236f;
            const float r = 6 + 2 * std::sin(static_cast<float>(step) * 0.07f + static_cast<float>(i));
            monsters[i]->get_component<engine::Rigidbody2D>()->move_position(
                {r * std::cos(a), r * std::sin(a)});
        }
        ps.step();
        run.heard.push_back(log);
        std::sort(log.begin(), log.end());
        run.steps.push_back(std::exchange(log, {}));
        if (step == 30) run.proxies = ps.world.b2_world().GetProxyCount();
    }
    for (GameObject* b : bullets) run.bullets.push_back(b->transform().position().xy());
    return run;
}

void expect_same_flight(const Flight& m_plain, const Flight& m_queried) {
    ASSERT_EQ(m_plain.bullets.size(), m_queried.bullets.size());
    for (std::size_t i = 0; i < m_plain.bullets.size(); ++i) {
        EXPECT_EQ(m_plain.bullets[i].x, m_queried.bullets[i].x) << "bullet " << i;
        EXPECT_EQ(m_plain.bullets[i].y, m_queried.bullets[i].y) << "bullet " << i;
    }
    EXPECT_LT(m_queried.proxies, m_plain.proxies) << "bullets by query have no broad-phase proxy";
}

// Piercing bullets: every pair's enter and exit, heard by both sides, in the same steps.
TEST(PhysicsQueryOnly, SameEventsAndFlightAsBroadPhaseBodies) {
    const Flight plain = play(false, true);
    const Flight queried = play(true, true);
    std::size_t heard = 0;
    for (const Log& l : plain.steps) heard += l.size();
    ASSERT_GT(heard, 200u) << "the scenario makes contacts of every kind";
    ASSERT_EQ(plain.steps.size(), queried.steps.size());
    for (std::size_t i = 0; i < plain.steps.size(); ++i)
        EXPECT_EQ(plain.steps[i], queried.steps[i]) << "step " << i;
    expect_same_flight(plain, queried);
}

// Bullets spent on their first hit: the same bullets hit in the same steps. Which of two
// shapes a bullet touches at once it hears first follows the order of the pairs, which
// Box2D does not define either, so the thing hit may differ then.
TEST(PhysicsQueryOnly, SameBulletsSpentInTheSameSteps) {
    const Flight plain = play(false, false);
    const Flight queried = play(true, false);
    auto spent = [](const Log& m_step) {
        std::vector<std::string> out;
        for (const std::string& e : m_step)
            if (is_hit(e)) out.push_back(e.substr(0, e.find('+')));
        return out;
    };
    std::size_t hits = 0;
    for (std::size_t i = 0; i < plain.steps.size(); ++i) {
        hits += spent(plain.steps[i]).size();
        EXPECT_EQ(spent(plain.steps[i]), spent(queried.steps[i])) << "step " << i;
    }
    EXPECT_GT(hits, 50u);
    expect_same_flight(plain, queried);
}

// Many shots share one grid of the tree's proxies instead of a query each: every event is heard
// in the same step and in the same order, and the bullets fly the same.
TEST(PhysicsQueryOnly, SharedGridHearsWhatQueriesHearInTheirOrder) {
    for (const bool piercing : {true, false}) {
        SCOPED_TRACE(piercing ? "piercing" : "spent on the first hit");
        const Flight queries = play(true, piercing, engine::ShotLookup::per_shot);
        const Flight grid = play(true, piercing, engine::ShotLookup::shared_grid);
        ASSERT_EQ(queries.heard.size(), grid.heard.size());
        for (std::size_t i = 0; i < queries.heard.size(); ++i)
            EXPECT_EQ(queries.heard[i], grid.heard[i]) << "step " << i;
        for (std::size_t i = 0; i < queries.bullets.size(); ++i) {
            EXPECT_EQ(queries.bullets[i].x, grid.bullets[i].x) << "bullet " << i;
            EXPECT_EQ(queries.bullets[i].y, grid.bullets[i].y) << "bullet " << i;
        }
    }
}

// Switching a touching body between the two ways brings no exit and no second enter;
// a solid collider keeps a body in the broad phase.
TEST(PhysicsQueryOnly, SwitchingWhileTouchingIsSilent) {
    Log log;
    PhysicsScene ps;
    auto [bullet, monster] = ps.touching_pair(log);
    auto& rb = *bullet->get_component<engine::Rigidbody2D>();
    ps.step();
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    rb.set_query_only(true);
    EXPECT_TRUE(rb.runs_by_query());
    ps.step(2);
    rb.set_query_only(false);
    ps.step(2);
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
    rb.set_query_only(true);
    bullet->get_component<engine::Collider2D>()->set_trigger(false);
    EXPECT_FALSE(rb.runs_by_query()) << "a solid body needs Box2D's solver";
    bullet->get_component<engine::Collider2D>()->set_trigger(true);
    EXPECT_TRUE(rb.runs_by_query());
    bullet->transform().set_position({10, 0, 0});
    ps.step();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"bullet-monster", "monster-bullet"}));
}

}  // namespace

namespace {

// A shot put down on a monster (a pooled bullet fired at point-blank range, a bullet sent back)
// is heard in the same step either way.
TEST(PhysicsQueryOnly, TeleportOntoAMonsterEntersInTheSameStepEitherWay) {
    std::vector<Log> steps[2];
    for (const bool query : {false, true}) {
        Log log;
        PhysicsScene ps;
        ps.query_kinematic = query;
        GameObject& bullet = ps.body("bullet", {-5, 0}, BodyType::kinematic, 0.1f, true);
        bullet.add_component<ContactRecorder>(log);
        ps.body("monster", {3, 0}, BodyType::dynamic, 0.4f);
        ps.step(2);
        bullet.transform().set_position({3.2f, 0, 0});
        for (int i = 0; i < 3; ++i) {
            ps.step();
            steps[query].push_back(std::exchange(log, {}));
        }
        bullet.transform().set_position({-5, 0, 0});
        ps.step();
        steps[query].push_back(std::exchange(log, {}));
    }
    EXPECT_EQ(steps[0], steps[1]);
    EXPECT_EQ(steps[1], (std::vector<Log>{{"bullet+monster"}, {}, {}, {"bullet-monster"}}));
}

}  // namespace

namespace {

// Circles a hair apart: a shot by query skips Box2D's exact test only for circles clearly apart,
// so at the edge it must still hear what Box2D's own sensor contact hears (which counts a gap of
// up to about a millionth as touching), near the origin and far from it, either lookup.
TEST(PhysicsQueryOnly, CirclesAtTheEdgeOfTouchingHearWhatBox2DHears) {
    const Vec2 bases[] = {{0, 0}, {37.5f, -12.25f}, {800, -600}};
    const Vec2 dirs[] = {{1, 0}, {0.6f, 0.8f}};
    const float gaps[] = {-1e-3f,  -1e-6f, 0,     5e-7f, 1e-6f,   1.1e-6f, 1.2e-6f,
                          1.5e-6f, 1e-5f,  1e-4f, 9e-4f, 1.1e-3f, 5e-3f};
    const std::pair<float, float> radii[] = {{0.12f, 0.42f}, {0.6f, 0.25f}};
    struct Way {
        bool query;
        engine::ShotLookup lookup;
    };
    const Way ways[] = {{false, engine::ShotLookup::automatic},
                        {true, engine::ShotLookup::per_shot},
                        {true, engine::ShotLookup::shared_grid}};
    int entered_apart = 0, missed = 0;
    for (const Vec2 base : bases)
        for (const Vec2 dir : dirs)
            for (const float gap : gaps)
                for (const auto& [shot_r, monster_r] : radii) {
                    SCOPED_TRACE(testing::Message()
                                 << "at " << base.x << "," << base.y << " dir " << dir.x << " gap " << gap
                                 << " radii " << shot_r << "/" << monster_r);
                    Log heard[3];
                    for (int w = 0; w < 3; ++w) {
                        PhysicsScene ps;
                        ps.query_kinematic = ways[w].query;
                        ps.world.set_shot_lookup(ways[w].lookup);
                        GameObject& shot = ps.body("shot", base, BodyType::kinematic, shot_r, true);
                        shot.add_component<ContactRecorder>(heard[w]);
                        const float d = shot_r + monster_r + gap;
                        ps.body("monster", {base.x + d * dir.x, base.y + d * dir.y}, BodyType::dynamic,
                                monster_r);
                        ps.step();
                    }
                    EXPECT_EQ(heard[0], heard[1]) << "one query";
                    EXPECT_EQ(heard[0], heard[2]) << "shared grid";
                    if (gap > 0 && !heard[0].empty()) ++entered_apart;
                    if (heard[0].empty()) ++missed;
                }
    EXPECT_GT(entered_apart, 0) << "some circles a hair apart count as touching";
    EXPECT_GT(missed, 0) << "and some do not";
}

}  // namespace
