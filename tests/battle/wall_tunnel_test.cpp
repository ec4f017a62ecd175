// The battle world steps without continuous collision, so nothing solid may move
// far enough in one step to come out on the far side of a wall. These cases drive
// every monster and boss at its top speed (its fastest charge) and the robot at its
// top speed into a wall as thick as the arena's, with the collider of its template.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/battle_layers.hpp"
#include "data/data_manager.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "rendered_battle.hpp"

namespace chipstorm {
namespace {

constexpr float step = 0.02f;
constexpr float wall_face = 5.0f;  // the wall fills x in [5, 6], as thick as the arena's
constexpr float robot_top_speed = 7.523f;

struct Mover {
    std::string name;
    float radius = 0;
    float per_step = 0;  // units in one physics step at top speed
};

float top_speed(const MonsterInform& m_row, const MonsterSkillInformData& m_skills) {
    float factor = 1.0f;
    for (const int id : {m_row.skill_id1, m_row.skill_id2, m_row.skill_id3}) {
        if (id < 0 || id >= static_cast<int>(m_skills.monster_skills.size())) continue;
        const auto& s = m_skills.monster_skills[id];
        if (s.type == 5 || s.type == 6) factor = std::max(factor, s.fvalue3);  // charge speed
    }
    return m_row.move_speed * factor;
}

class WallTunnel : public ::testing::Test, public test::RenderedBattle {
protected:
    void SetUp() override { load(); }

    // The solid circle of a template, in world units.
    float radius_of(const std::string& m_template) {
        auto made = prefabs->instantiate_template(app.scene(), "battle/" + m_template);
        EXPECT_TRUE(made) << m_template;
        if (!made) return 0;
        engine::GameObject& obj = *made.object();
        float r = 0;
        for (auto* c : obj.get_components<engine::CircleCollider2D>())
            if (!c->is_trigger())
                r = c->radius() * std::max(obj.transform().lossy_scale().x, obj.transform().lossy_scale().y);
        app.scene().destroy_immediate(obj);
        return r;
    }

    std::vector<Mover> movers() {
        std::vector<Mover> out;
        const auto& skills = dm.monsterSkillInformData;
        for (const auto& row : dm.monsterInformData.monsters) {
            const std::string name = "monster_" + std::to_string(row.id);
            out.push_back({name, radius_of(name), top_speed(row, skills) * step});
        }
        for (std::size_t b = 0; b < dm.bossInformData.monsters.size(); ++b) {
            const std::string name = "boss_" + std::to_string(b);
            out.push_back({name, radius_of(name), top_speed(dm.bossInformData.monsters[b], skills) * step});
        }
        out.push_back({"robot", radius_of("robot"), robot_top_speed * step});
        return out;
    }
};

// Drives a circle straight into the wall the way the crowd pass moves monsters.
float deepest_x(const Mover& m_mover) {
    engine::HeadlessApp app;
    auto& world = engine::PhysicsWorld::of(app.scene());
    auto& wall = app.scene().create_object("wall");
    wall.set_layer(layer_wall);
    wall.transform().set_position({wall_face + 0.5f, 0, 0});
    wall.add_component<engine::BoxCollider2D>(engine::Vec2{1, 40});
    auto& obj = app.scene().create_object(m_mover.name);
    obj.set_layer(layer_monster);
    obj.transform().set_position({wall_face - m_mover.radius - m_mover.per_step * 0.5f, 0, 0});
    auto& body = obj.add_component<engine::Rigidbody2D>(engine::BodyType::dynamic);
    body.set_fixed_rotation(true);
    obj.add_component<engine::CircleCollider2D>(m_mover.radius);
    float deepest = -1e9f;
    for (int i = 0; i < 40; ++i) {
        body.move_position(body.position() + engine::Vec2{m_mover.per_step, 0});
        world.fixed_step(step);
        deepest = std::max(deepest, body.position().x);
    }
    return deepest;
}

TEST_F(WallTunnel, NothingSolidCrossesAWallAtTopSpeed) {
    const auto all = movers();
    ASSERT_GT(all.size(), 3u);
    for (const Mover& m : all) {
        SCOPED_TRACE(m.name);
        ASSERT_GT(m.radius, 0.0f);
        // The discrete step pushes a shape out on the near side while its centre has not
        // passed the wall's middle.
        EXPECT_LT(m.per_step, m.radius + 0.5f);
        EXPECT_LT(deepest_x(m), wall_face) << "per step " << m.per_step << ", radius " << m.radius;
    }
}

// The bound above is what keeps it safe: a mover fast enough to pass the middle in one
// step does come out on the far side.
TEST(WallTunnelBound, AStepPastTheMiddleGoesThrough) {
    // Its first step starts 0.95 short of the face and ends 0.15 past the middle.
    EXPECT_GT(deepest_x({"too fast", 0.3f, 1.9f}), wall_face + 1.0f);
}

}  // namespace
}  // namespace chipstorm
