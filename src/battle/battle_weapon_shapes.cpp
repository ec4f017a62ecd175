/*
 * Builds the robot's weapons from bare physics shapes: templates for shots, impacts, blasts,
 * turrets and trails, and the parts that hang on the robot itself. The templates start inactive
 * under the parent they are given, on the player-shot layer. Where something has to touch
 * monsters, body gives it a kinematic trigger circle, and area makes a child object of that kind
 * with a BulletCircle. add_robot_weapon_parts needs a robot that already has its Player1, and
 * stores handles to the new parts there.
 */
#include "battle/battle_weapon_shapes.hpp"

#include <string>

#include "combat/battle_layers.hpp"
#include "combat/beam.hpp"
#include "combat/black_hole.hpp"
#include "combat/bullet.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/bullet_splash.hpp"
#include "combat/cool_time_hide.hpp"
#include "combat/guided_bullet.hpp"
#include "combat/lightning_arc.hpp"
#include "combat/player1.hpp"
#include "combat/rotation_circle.hpp"
#include "data/identifiers.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/line_renderer.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

engine::GameObject& inactive(engine::Scene& m_scene, engine::GameObject& m_parent,
                             const std::string& m_name) {
    engine::GameObject& obj = m_scene.create_object(m_name, &m_parent);
    obj.set_layer(layer_pbullet);
    obj.set_active(false);
    return obj;
}

// A kinematic trigger circle: how every player shot and area meets monsters. Flying shots
// find their hits by a query each step instead of as broad-phase bodies.
engine::GameObject& body(engine::GameObject& m_obj, float m_radius, bool m_flies = false) {
    // Set here as well because the areas and the hole are not made through inactive.
    m_obj.set_layer(layer_pbullet);
    m_obj.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic).set_query_only(m_flies);
    m_obj.add_component<engine::CircleCollider2D>(m_radius).set_trigger(true);
    return m_obj;
}

engine::GameObject& area(engine::Scene& m_scene, engine::GameObject& m_parent, const std::string& m_name,
                         float m_radius, bool m_active) {
    engine::GameObject& obj = m_scene.create_object(m_name, &m_parent);
    body(obj, m_radius).add_component<BulletCircle>();
    obj.set_active(m_active);
    return obj;
}

}  // namespace

// Returns null for a type that has no shot shape here, so the caller has to check.
engine::GameObject* make_bullet_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type) {
    engine::GameObject& b = inactive(m_scene, m_parent, "bullet_" + std::to_string(m_type));
    switch (m_type) {
        case T::DEFAULT_GUN:
        case T::SNIPER:
        case T::RIFLE_GUN:
        case T::MULTISHOT:
        case T::TURRET_RIFLE:
        case T::TURRET_ICE:
            body(b, 0.12f, true).add_component<Bullet>();
            break;
        case T::SHOT_GUN:
            body(b, 0.45f, true).add_component<Bullet>();
            break;
        // The field and the mines below leave m_flies off, so they stay ordinary broad-phase
        // bodies.
        case T::PLASMA_FIELD:
            body(b, 1.0f).add_component<BulletCircle>();
            break;
        case T::ROCKET_PUNCH:
        case T::ICE_PUNCH:
        case T::TURRET_ROCKET:
            body(b, 0.2f, true).add_component<GuidedBullet>();
            break;
        case T::HIGHTECH_MINE:
        case T::BLACK_HOLE_MINE:
        case T::POISON_GAS_MINE:
            body(b, 0.35f).add_component<Bullet>();
            break;
        default:
            // The object was created before the type was looked at; removing it keeps an empty
            // template from staying under the parent.
            m_scene.destroy_immediate(b);
            return nullptr;
    }
    return &b;
}

engine::GameObject* make_impact_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type) {
    engine::GameObject& i = inactive(m_scene, m_parent, "impact_" + std::to_string(m_type));
    // The mines are tested as a range, so their ids must stay together with no other type between
    // the first and the last.
    const bool explodes = m_type == T::ROCKET_PUNCH || m_type == T::ICE_PUNCH || m_type == T::TURRET_ROCKET ||
                          m_type == T::TURRET_ICE ||
                          (m_type >= T::HIGHTECH_MINE && m_type <= T::POISON_GAS_MINE);
    i.add_component<CoolTimeHide>().targetCooltime = 0.4f;
    // A plain hit, such as a rifle's, ends here with just the timer and no collider, so it touches
    // nothing.
    if (!explodes) return &i;
    body(i, 1.2f).add_component<BulletSplash>();
    if (m_type == T::BLACK_HOLE_MINE || m_type == T::POISON_GAS_MINE) {
        // A child with its own circle, wider than the 1.2 of the splash. It is left active itself,
        // while the impact above it starts inactive.
        engine::GameObject& hole = m_scene.create_object("hole", &i);
        auto& pull = body(hole, m_type == T::BLACK_HOLE_MINE ? 2.6f : 2.0f).add_component<BlackHole>();
        // Both mines share this component and strength; the flag and the radius tell them apart.
        pull.hole_flag = m_type == T::BLACK_HOLE_MINE;
        pull.hole_strong = 0.02f;
    }
    return &i;
}

engine::GameObject& make_blast_shape(engine::Scene& m_scene, engine::GameObject& m_parent) {
    engine::GameObject& blast = inactive(m_scene, m_parent, "blast");
    blast.add_component<CoolTimeHide>().targetCooltime = 0.6f;
    // Active from the start, so switching on the blast is enough.
    area(m_scene, blast, "area", 1.0f, true);
    return blast;
}

engine::GameObject& make_turret_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type) {
    return inactive(m_scene, m_parent, "turret_" + std::to_string(m_type));
}

engine::GameObject& make_trail_shape(engine::Scene& m_scene, engine::GameObject& m_parent) {
    engine::GameObject& trail = inactive(m_scene, m_parent, "trail");
    trail.add_component<CoolTimeHide>().targetCooltime = 0.4f;
    return trail;
}

void add_robot_weapon_parts(engine::Scene& m_scene, engine::GameObject& m_robot) {
    // Without a Player1 nothing is built. Call this once per robot: the beam and the arcs are
    // appended to lists, so a second call would add them again.
    auto* p1 = m_robot.get_component<Player1>();
    if (!p1) return;
    engine::GameObject& fx = m_scene.create_object("weapon_fx", &m_robot);
    // The laser: the beam follows the main gun's muzzle.
    engine::GameObject& beam_obj = m_scene.create_object("beam_0", &fx);
    auto& beam = beam_obj.add_component<Beam>();
    engine::GameObject& line = m_scene.create_object("line", &beam_obj);
    beam.line = line.add_component<engine::LineRenderer>().handle_as<engine::LineRenderer>();
    beam.beam = beam_obj.handle();
    beam.beamStart = m_scene.create_object("start", &beam_obj).handle();
    beam.beamEnd = m_scene.create_object("end", &beam_obj).handle();
    // The main gun's muzzle must exist before this runs, or the beam gets no eye_pos_tr.
    if (auto* gun = p1->muzzle(0)) beam.eye_pos_tr = gun->handle();
    beam_obj.set_active(false);
    p1->beams.push_back(beam.handle_as<Beam>());
    for (int k = 0; k < 8; ++k) {
        engine::GameObject& arc = m_scene.create_object("arc_" + std::to_string(k), &fx);
        arc.add_component<engine::LineRenderer>();
        p1->tesla_lightnings.push_back(arc.add_component<LightningArc>().handle_as<LightningArc>());
        // The arcs are switched off one by one, since their parent weapon_fx stays active.
        arc.set_active(false);
    }
    // The dereference relies on area having just added the BulletCircle.
    p1->sonic_boom_b =
        area(m_scene, fx, "sonic_boom", 1.0f, false).get_component<BulletCircle>()->handle_as<BulletCircle>();
    // Five disks at most (one per ADD_CIRCLE grade and the first), one layout per count.
    engine::GameObject& disks = m_scene.create_object("bullet_circle", &m_robot);
    disks.add_component<RotationCircle>();
    // Holds bare positions without colliders, outside the disks' rotating node; its child at index
    // n - 1 is the layout for n disks.
    engine::GameObject& layouts = m_scene.create_object("spiky_circle_pos", &m_robot);
    // The number of disks matches the largest layout below, so change both together.
    for (int k = 0; k < 5; ++k) area(m_scene, disks, "disk_" + std::to_string(k), 0.55f, false);
    for (int n = 1; n <= 5; ++n) {
        engine::GameObject& layout = m_scene.create_object("count_" + std::to_string(n), &layouts);
        for (int k = 0; k < n; ++k) {
            // Spreads n positions evenly on a circle of radius 2.6: k = 1 of 4 is a quarter turn,
            // about (0, 2.6), and a single disk sits at (2.6, 0).
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
            m_scene.create_object("pos", &layout)
                .transform()
                .set_local_position({2.6f * std::cos(a), 2.6f * std::sin(a), 0});
        }
    }
    disks.set_active(false);
    engine::GameObject& blades = m_scene.create_object("drone_circle", &m_robot);
    blades.add_component<RotationCircle>();
    for (int k = 0; k < 3; ++k) {
        // The count is fixed at three, so the blades are placed directly: k = 1 is a third of a
        // turn, about (-0.8, 1.39). Blades and parent both start off, so both must be switched on.
        const float a = 6.2831853f * static_cast<float>(k) / 3.0f;
        area(m_scene, blades, "blade_" + std::to_string(k), 0.35f, false)
            .transform()
            .set_local_position({1.6f * std::cos(a), 1.6f * std::sin(a), 0});
    }
    blades.set_active(false);
    engine::GameObject& cone = m_scene.create_object("flame_thrower", &m_robot);
    // Unlike the disks and blades, this area is active and just its parent is off. The parent's
    // scale also shrinks the offset, to 1.1 * 0.4 = 0.44.
    area(m_scene, cone, "cone", 0.9f, true).transform().set_local_position({1.1f, 0, 0});
    cone.transform().set_local_scale({0.4f, 0.4f, 0.4f});
    cone.set_active(false);
    p1->bullet_circle_p = disks.handle();
    p1->spiky_circle_pos_p = layouts.handle();
    p1->drone_circle_p = blades.handle();
    p1->flame_thrower_p = cone.handle();
}

}  // namespace chipstorm
