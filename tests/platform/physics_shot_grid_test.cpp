// The shared grid must report exactly what a tree query of the same box reports, in the same
// order: the order decides which of two shapes a shot hears first, and with it seeded runs.

#include "platform/physics/shot_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "physics_test_util.hpp"

namespace {

using engine::BodyType;
using engine::GameObject;
using Log = std::vector<std::string>;

// Keeps the fixtures in the order Box2D hands them over, which is the reference the grid is held
// to. The query reports once per proxy, so a chain fixture can appear several times, and those
// repeats must stay.
class Collect : public b2QueryCallback {
public:
    explicit Collect(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // Returning false would end the query at this fixture and leave the reference list short.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

// The corners are stored as given, with no sorting or check, so empty, infinite and NaN boxes
// reach both lookups unchanged.
b2AABB box(float x0, float y0, float x1, float y1) {
    b2AABB b;
    b.lowerBound.Set(x0, y0);
    b.upperBound.Set(x1, y1);
    return b;
}

void add_circle(b2World& w, b2BodyType type, float x, float y, float r) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(x, y);
    b2CircleShape c;
    c.m_radius = r;
    w.CreateBody(&def)->CreateFixture(&c, 1.0f);
}

void add_box(b2World& w, float x, float y, float hx, float hy, float angle = 0.0f) {
    b2BodyDef def;
    def.position.Set(x, y);
    def.angle = angle;
    b2PolygonShape p;
    p.SetAsBox(hx, hy);
    w.CreateBody(&def)->CreateFixture(&p, 0.0f);
}

struct WorldCase {
    const char* name;
    // A plain function pointer: the lambdas below cannot capture, so the seeded generator comes in
    // as an argument.
    void (*fill)(b2World&, std::mt19937&);
};

const WorldCase worlds[] = {
    {"empty", [](b2World&, std::mt19937&) {}},
    {"one circle", [](b2World& w, std::mt19937&) { add_circle(w, b2_dynamicBody, 3, -2, 0.4f); }},
    {"a packed crowd, stepped so the tree moved",
     [](b2World& w, std::mt19937& rng) {
         std::uniform_real_distribution<float> u(-6.0f, 6.0f);
         // C++ leaves the order of the two u(rng) arguments open, so the layout may differ between
         // compilers. The test still holds, because both lookups run on the same world.
         for (int i = 0; i < 400; ++i) add_circle(w, b2_dynamicBody, u(rng), u(rng), 0.3f);
         // 400 circles of radius 0.3 have about 113 square units of area in a square of 144, so
         // many overlap and the solver pushes them apart, which moves their proxies in the tree.
         for (int i = 0; i < 30; ++i) w.Step(0.02f, 8, 3);
     }},
    {"everything on one point",
     [](b2World& w, std::mt19937&) {
         // Fifty equal bounds: position cannot tell these shapes apart, so only the tree's own
         // order decides the sequence the grid has to match.
         for (int i = 0; i < 50; ++i) add_circle(w, b2_staticBody, 1, 1, 0.2f);
     }},
    {"long walls, a far-off body and turned boxes among a crowd",
     [](b2World& w, std::mt19937& rng) {
         std::uniform_real_distribution<float> u(-10.0f, 10.0f);
         add_box(w, 0, 11, 12, 0.5f);
         add_box(w, 0, -11, 12, 0.5f);
         add_box(w, 11, 0, 0.5f, 12);
         // Stretches the world's bounds far beyond the crowd. It spans 399 to 401 by -301 to -299,
         // so the query box starting at 399.5, -300.2 lies inside it.
         add_box(w, 400, -300, 1, 1);
         for (int i = 0; i < 40; ++i) add_box(w, u(rng), u(rng), 0.3f, 0.8f, u(rng));
         for (int i = 0; i < 200; ++i) add_circle(w, b2_dynamicBody, u(rng), u(rng), 0.25f);
     }},
    {"a chain (one fixture, a proxy per edge) crossing a crowd",
     [](b2World& w, std::mt19937& rng) {
         std::uniform_real_distribution<float> u(-8.0f, 8.0f);
         for (int i = 0; i < 100; ++i) add_circle(w, b2_dynamicBody, u(rng), u(rng), 0.3f);
         std::vector<b2Vec2> points;
         // 41 points from x = -10 to x = 10 give 40 edges, hence 40 proxies that all name the same
         // fixture.
         for (int i = 0; i <= 40; ++i) points.emplace_back(-10.0f + 0.5f * i, 2.0f * std::sin(0.4f * i));
         b2ChainShape chain;
         chain.CreateChain(points.data(), static_cast<int32>(points.size()), points.front(), points.back());
         b2BodyDef def;
         w.CreateBody(&def)->CreateFixture(&chain, 0.0f);
     }},
};

TEST(ShotGrid, ReportsWhatTheTreeQueryReportsInItsOrder) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Box2D's overlap test rejects a pair only when a difference is greater than zero, and no
    // comparison with NaN is true, so the tree reports every proxy for the NaN box. The grid must
    // agree.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (const WorldCase& c : worlds) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(11);
        b2World world(b2Vec2(0, 0));
        c.fill(world, rng);
        std::vector<b2AABB> boxes = {
            box(-0.1f, -0.1f, 0.1f, 0.1f),
            box(-30, -30, 30, 30),
            box(50, 50, 51, 51),
            box(-20, -0.05f, 20, 0.05f),
            box(1, 1, 1, 1),
            box(-inf, -inf, inf, inf),
            box(-inf, 0, 0, 1),
            box(nan, nan, nan, nan),
            box(399.5f, -300.2f, 399.6f, -300.1f),
            box(-10.2f, -0.3f, -9.9f, 0.3f),
        };
        // The ten hand-written boxes hold indices 0 to 9, the scattered ones 10 to 309 and the
        // corner ones 310 to 389. The batches below are split by these ranges, so new boxes must
        // go into the right group.
        const std::size_t odd_boxes = boxes.size();
        std::uniform_real_distribution<float> at(-12.0f, 12.0f);
        std::uniform_real_distribution<float> size(0.0f, 2.5f);
        for (int i = 0; i < 300; ++i) {
            const float x = at(rng), y = at(rng);
            boxes.push_back(box(x, y, x + size(rng), y + size(rng)));
        }
        // Small shots bunched in one corner: the walk covers only their bounds.
        std::uniform_real_distribution<float> corner(2.0f, 5.0f);
        for (int i = 0; i < 80; ++i) {
            const float x = corner(rng), y = corner(rng);
            boxes.push_back(box(x, y, x + 0.24f, y + 0.24f));
        }
        // Every box alone, all of them in one batch, and the finite ones (a walk over their
        // bounds only) in one batch, as the boxes a step's shots bring.
        std::vector<std::vector<std::size_t>> batches;
        for (std::size_t i = 0; i < boxes.size(); ++i) batches.push_back({i});
        // After the 390 single-box batches come three large ones: index 390 takes all boxes, 391
        // the 380 random ones and 392 the 80 from the corner.
        batches.emplace_back();
        batches.emplace_back();
        batches.emplace_back();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            batches[boxes.size()].push_back(i);
            if (i >= odd_boxes) batches[boxes.size() + 1].push_back(i);
            if (i >= odd_boxes + 300) batches[boxes.size() + 2].push_back(i);
        }
        std::size_t reported = 0;
        // One grid serves every batch of a world, so anything that clear() left behind would show
        // up as a difference in a later batch.
        engine::ShotGrid grid;
        for (const std::vector<std::size_t>& batch : batches) {
            grid.clear();
            for (std::size_t i : batch) grid.add(boxes[i], nullptr);
            grid.find(world.GetContactManager().m_broadPhase);
            ASSERT_EQ(grid.size(), batch.size());
            for (std::size_t k = 0; k < batch.size(); ++k) {
                std::vector<b2Fixture*> tree;
                Collect collect(tree);
                world.QueryAABB(&collect, boxes[batch[k]]);
                const auto found = grid.overlapping(k);
                // Compares element by element, so a different order or a missing repeat fails too.
                // k is the place in the batch, batch[k] the index of the box.
                ASSERT_EQ(tree, std::vector<b2Fixture*>(found.begin(), found.end()))
                    << "box " << batch[k] << " in a batch of " << batch.size();
                reported += tree.size();
            }
        }
        // Two empty lists would also agree, so this makes sure something was compared. The
        // infinite box alone finds every proxy in a world that has one.
        if (world.GetProxyCount() > 0) EXPECT_GT(reported, 0u) << "the boxes find things";
    }
}

// Wide shots ploughing through a swarm packed so close that one shot meets several monsters in a
// step (then the order matters); the swarm drifts across the grid's cells, one monster is sent far
// off and back (the grid's bounds move), one is switched off and on (its proxy goes and comes), a
// wide area sits in the middle, and some shots are on a layer the monsters do not meet.
std::vector<Log> swarm(engine::ShotLookup lookup, int& crowded_steps) {
    // Declared before the scene because the recorders keep a pointer to it, and the scene can
    // still log exits while it is torn down.
    Log log;
    physics_test::PhysicsScene ps;
    ps.world.set_shot_lookup(lookup);
    constexpr int shot_layer = 10, ghost_layer = 11;
    ps.world.set_layer_collision(shot_layer, shot_layer, false);
    ps.world.set_layer_collision(ghost_layer, 0, false);
    std::vector<GameObject*> monsters;
    // A 12 by 12 block: spacing 0.55 against a diameter of 0.5 leaves gaps of 0.05, so a shot 1.2
    // wide covers several monsters at once.
    for (int i = 0; i < 144; ++i) {
        GameObject& m = ps.body("monster" + std::to_string(i),
                                {0.55f * (i % 12) - 3.0f, 0.55f * (i / 12) - 3.0f}, BodyType::dynamic, 0.25f);
        m.add_component<physics_test::ContactRecorder>(log);
        monsters.push_back(&m);
    }
    GameObject& area = ps.scene.create_object("area");
    area.add_component<engine::CircleCollider2D>(4.0f).set_trigger(true);
    area.add_component<physics_test::ContactRecorder>(log);
    std::vector<engine::Rigidbody2D*> shots;
    for (int i = 0; i < 20; ++i) {
        GameObject& b = ps.scene.create_object("shot" + std::to_string(i));
        b.set_layer(i % 5 == 4 ? ghost_layer : shot_layer);
        b.transform().set_position({-12.0f, 0.6f * i - 6.0f, 0});
        auto& rb = b.add_component<engine::Rigidbody2D>(BodyType::kinematic);
        rb.set_query_only(true);
        rb.set_velocity(i % 2 ? engine::Vec2{15, 1} : engine::Vec2{11, -2});
        b.add_component<engine::CircleCollider2D>(0.6f).set_trigger(true);
        b.add_component<physics_test::ContactRecorder>(log);
        shots.push_back(&rb);
    }
    std::vector<Log> steps;
    crowded_steps = 0;
    for (int step = 0; step < 240; ++step) {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            // Monster 7 is placed by set_position further down; a move_position target would pull
            // it back into the swarm.
            if (i == 7) continue;
            const float t = 0.05f * step + static_cast<float>(i);
            const engine::Vec2 base{0.55f * (i % 12) - 3.0f, 0.55f * (i / 12) - 3.0f};
            monsters[i]->get_component<engine::Rigidbody2D>()->move_position(
                base + engine::Vec2{2.0f * std::sin(t), 1.5f * std::cos(0.6f * t)});
        }
        // Away from steps 20, 80, 140 and 200, and back 20 steps later each time.
        if (step % 60 == 20) monsters[7]->transform().set_position({300, -200, 0});
        if (step % 60 == 40) monsters[7]->transform().set_position({0.5f, 0.2f, 0});
        if (step == 30) monsters[13]->set_active(false);
        if (step == 70) monsters[13]->set_active(true);
        for (engine::Rigidbody2D* rb : shots) {
            engine::Transform& t = rb->transform();
            // Shots start over on the left: at 15 units a second, 0.3 a step, the 24 units take
            // about 80 steps, so each crosses the swarm more than once in 240 steps.
            if (t.position().x > 12.0f) t.set_position({-12.0f, t.position().y, 0});
            if (std::abs(t.position().y) > 9.0f) t.set_position({t.position().x, -0.5f * t.position().y, 0});
        }
        ps.step();
        for (int s = 0; s < 20; ++s) {
            // The plus sign right after the number keeps shot1 from matching the entries of
            // shot10, and the word monster leaves out the area.
            const std::string enter = "shot" + std::to_string(s) + "+monster";
            const auto n = std::count_if(log.begin(), log.end(),
                                         [&](const std::string& e) { return e.rfind(enter, 0) == 0; });
            if (n >= 2) {
                ++crowded_steps;
                break;
            }
        }
        // Empties the log in place, since the recorders go on writing to this same vector.
        steps.push_back(std::exchange(log, {}));
    }
    return steps;
}

TEST(ShotGrid, ShotsInASwarmHearTheSameInTheSameOrderAsByQueries) {
    int crowded = 0, crowded_grid = 0;
    const std::vector<Log> queries = swarm(engine::ShotLookup::per_shot, crowded);
    const std::vector<Log> grid = swarm(engine::ShotLookup::shared_grid, crowded_grid);
    // Without steps in which one shot enters several monsters, the order could not differ and the
    // comparison below would prove little.
    EXPECT_GT(crowded, 20) << "shots meet several monsters in one step";
    std::size_t heard = 0;
    ASSERT_EQ(queries.size(), grid.size());
    for (std::size_t i = 0; i < queries.size(); ++i) {
        EXPECT_EQ(queries[i], grid[i]) << "step " << i;
        heard += queries[i].size();
    }
    EXPECT_GT(heard, 1000u);
}

}  // namespace
