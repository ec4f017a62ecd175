// The rules of the robot's projectiles and fields, on stand-in targets: a piercing
// bullet's 30 hits, the laser's focus, an explosion's one hit per activation, the
// orbiting groups' turn rate.

#include <gtest/gtest.h>

#include <vector>

#include "combat/battle_layers.hpp"
#include "combat/beam.hpp"
#include "combat/bullet_splash.hpp"
#include "combat/damage_target.hpp"
#include "combat/rotation_circle.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/line_renderer.hpp"
#include "player1_test_util.hpp"

namespace {

class Target : public engine::ComponentOf<Target>, public chipstorm::DamageTarget {
public:
    std::vector<int> hits;
    int dmg_event(int m_damage, bool, bool, float, float, int) override {
        hits.push_back(m_damage);
        return m_damage;
    }
};

class WeaponParts : public player1_test::RobotFixture {
protected:
    Target& target_at(float m_x, float m_y = 0) {
        engine::GameObject& m = app.scene().create_object("monster");
        m.set_tag("enemy");
        m.set_layer(chipstorm::layer_monster);
        m.transform().set_position({m_x, m_y, 0});
        m.add_component<engine::CircleCollider2D>(0.1f);
        return m.add_component<Target>();
    }
};

TEST_F(WeaponParts, APiercingBulletHitsAtMostThirtyMonsters) {
    make_pool();
    chipstorm::Player1& robot = spawn_robot();
    std::vector<Target*> line;
    // Centres run from x = 2.0 to 2.0 + 0.3 * 34 = 12.2. The 0.3 spacing is wider than a target's
    // 0.2 diameter, so no two circles overlap.
    for (int k = 0; k < 35; ++k) line.push_back(&target_at(2.0f + 0.3f * static_cast<float>(k)));
    robot.chipset_live_data[0].piercing_flag = true;
    robot.fireBullet(0);
    app.step_seconds(1.5f);
    int hit = 0;
    for (const Target* t : line) hit += static_cast<int>(t->hits.size());
    EXPECT_EQ(hit, chipstorm::Bullet::piercing_hits);
    // One hit on the first target shows that passing through it does not count twice. No hit on
    // the last shows that the limit was reached before the end of the row.
    EXPECT_TRUE(line.front()->hits.size() == 1 && line.back()->hits.empty());
}

// Ten ticks on one monster: focus count 9 at the tenth, bonus trunc(9 / 5 x atk_dmg2); a new
// target starts again at 0.
TEST_F(WeaponParts, TheLaserFocusesOnOneMonster) {
    engine::GameObject& obj = app.scene().create_object("beam");
    auto& beam = obj.add_component<chipstorm::Beam>();
    beam.line = obj.add_component<engine::LineRenderer>().handle_as<engine::LineRenderer>();
    Target& first = target_at(4);
    Target& second = target_at(-4);
    chipstorm::ChipsetLiveData entry;
    entry.atk_dmg = 10;
    entry.atk_dmg2 = 5;
    entry.chipset_target_timer = 0.05f;
    for (int frame = 0; frame < 10; ++frame) {
        // A 0.06 s frame is longer than the 0.05 s target timer, so each of the ten shots is due
        // to deal damage.
        app.step_frames(1, 0.06f);
        beam.ShootBeamInDir({1, 0}, first.game_object(), entry);
    }
    ASSERT_EQ(first.hits.size(), 10u);
    EXPECT_EQ(first.hits.front(), 10);
    // The count is 0 on the first hit and 9 on the tenth, so the damage grows from 10 to 10 + 9 =
    // 19. The beam widens with the same count, to 0.35 + 9 * 0.025 = 0.575.
    EXPECT_EQ(first.hits.back(), 10 + static_cast<int>(9.0f / 5.0f * 5.0f));
    EXPECT_FLOAT_EQ(beam.line->start_width(), 0.35f + 9 * 0.025f);
    app.step_frames(1, 0.06f);
    beam.ShootBeamInDir({-1, 0}, second.game_object(), entry);
    ASSERT_EQ(second.hits.size(), 1u);
    EXPECT_EQ(second.hits.front(), 10) << "a new target starts the focus again";
    EXPECT_FLOAT_EQ(beam.line->start_width(), 0.35f);
}

// An explosion hurts one monster per activation; the next activation hurts again.
TEST_F(WeaponParts, AnExplosionHurtsOncePerActivation) {
    Target& a = target_at(0.2f);
    Target& b = target_at(-0.2f);
    engine::GameObject& blast = app.scene().create_object("blast");
    blast.set_layer(chipstorm::layer_pbullet);
    // The object stays inactive until its collider and damage are set, so the activation below
    // starts a fully prepared explosion.
    blast.set_active(false);
    blast.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
    auto& circle = blast.add_component<engine::CircleCollider2D>(1.0f);
    circle.set_trigger(true);
    auto& splash = blast.add_component<chipstorm::BulletSplash>();
    splash.init_bullet_splash(7, 0, 1.5f, 0, 0);
    blast.set_active(true);
    app.step_frames(3);
    // Both targets lie inside the 1.0 radius, so an unlimited blast would give 2. The sum is
    // compared because either target may be the one hit.
    EXPECT_EQ(a.hits.size() + b.hits.size(), 1u);
    EXPECT_FALSE(circle.enabled());
    blast.set_active(false);
    circle.set_enabled(true);  // as the next bullet's hit does
    blast.set_active(true);
    app.step_frames(3);
    EXPECT_EQ(a.hits.size() + b.hits.size(), 2u);
}

TEST_F(WeaponParts, OrbitingGroupsTurn150DegreesPerRotationTime) {
    struct Case {
        float ro_speed;
        float degrees_after_one_second;
    };
    // The rate is 150 / ro_speed degrees per second: 150 / 1.5 = 100, a negative value turns the
    // other way, and 1 gives 150. The angle is expected with its sign, -100 and not 260. The 50
    // steps of 0.02 s make up the one second.
    for (const Case c : {Case{1.5f, 100}, Case{-1.5f, -100}, Case{1, 150}}) {
        engine::GameObject& group = app.scene().create_object("disks");
        group.add_component<chipstorm::RotationCircle>().ro_speed = c.ro_speed;
        app.step_frames(1, 0.0f);  // starts: the rate is fixed now
        app.step_frames(50, 0.02f);
        EXPECT_NEAR(group.transform().local_euler_angles().z, c.degrees_after_one_second, 0.5f) << c.ro_speed;
        app.scene().destroy(group);
    }
}

}  // namespace
