/*
 * Fills the battle's drone group with one inactive object per drone id, loaded from a template or
 * assembled from plain objects when that fails. The robot template gets follow points first if it
 * has none. When the battle has no prefab library, the turret templates already listed in the play
 * manager are then given their guns, beams and healing field. The results reach the rest of the
 * battle through handles stored on the components and through the child order of the drone group.
 */
#include "battle/battle_drones.hpp"

#include <cmath>

#include "battle/play_manager.hpp"
#include "combat/battle_layers.hpp"
#include "combat/beam.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/drone1.hpp"
#include "combat/drone_rules.hpp"
#include "combat/healing_field.hpp"
#include "combat/player1.hpp"
#include "combat/rotation_circle.hpp"
#include "combat/turret1.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/render/line_renderer.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;
constexpr int turret_beams = 3;
// Distance of each beam from the turret's centre.
constexpr float beam_reach = 2.2f;
// Beside and above the robot, by slot.
constexpr engine::Vec3 follow_points[] = {{-1.3f, 0.9f, 0}, {1.3f, 0.9f, 0}, {0, 1.7f, 0}};

// Drone 2, for example, gives battle/drones/drone_2.
std::string drone_prefab(int m_drone) {
    return "battle/drones/drone_" + std::to_string(m_drone);
}

// A kinematic body with a trigger circle reports touches without pushing what it touches.
engine::GameObject& trigger_area(engine::Scene& m_scene, engine::GameObject& m_parent,
                                 const std::string& m_name, float m_radius, int m_layer) {
    engine::GameObject& obj = m_scene.create_object(m_name, &m_parent);
    obj.set_layer(m_layer);
    obj.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
    obj.add_component<engine::CircleCollider2D>(m_radius).set_trigger(true);
    return obj;
}

engine::GameObject& drone_shape(engine::Scene& m_scene, engine::GameObject& m_group, int m_drone) {
    engine::GameObject& obj = m_scene.create_object("drone_" + std::to_string(m_drone), &m_group);
    auto& drone = obj.add_component<Drone1>();
    engine::GameObject& muzzle = m_scene.create_object("muzzle", &obj);
    // The medikit drone's muzzle hangs 1.2 below its centre; other drones have theirs 0.4 to the
    // right.
    muzzle.transform().set_local_position({m_drone == drone_rules::medikit_drone ? 0.0f : 0.4f,
                                           m_drone == drone_rules::medikit_drone ? -1.2f : 0.0f, 0});
    drone.weapon_tr = muzzle.handle();
    if (m_drone == drone_rules::beam_drone) {
        engine::GameObject& beam_obj = m_scene.create_object("beam", &obj);
        auto& beam = beam_obj.add_component<Beam>();
        beam.line = m_scene.create_object("line", &beam_obj)
                        .add_component<engine::LineRenderer>()
                        .handle_as<engine::LineRenderer>();
        // The beam starts out from the same muzzle object that weapon_tr points to, so moving the
        // muzzle moves both.
        beam.beam = muzzle.handle();
        beam.beamStart = m_scene.create_object("start", &beam_obj).handle();
        beam.beamEnd = m_scene.create_object("end", &beam_obj).handle();
        // Switched off separately from the drone, so activating the drone does not show the beam
        // by itself.
        beam_obj.set_active(false);
        drone.d_beam = beam.handle_as<Beam>();
    }
    obj.set_active(false);
    return obj;
}

// A code-built turret gets what its template would bring: the closing body, the
// gun and muzzle, the spinning beams and the healing field.
void equip_turret_shape(engine::Scene& m_scene, engine::GameObject& m_turret, int m_type) {
    // A turret that already has its Turret1 is left untouched, so a second call adds no second gun
    // or beams.
    if (m_turret.get_component<Turret1>()) return;
    auto& turret = m_turret.add_component<Turret1>();
    engine::GameObject& body = m_scene.create_object("body", &m_turret);
    // The body has to be the first child; any children the template already had move up by one.
    body.set_sibling_index(0);
    engine::GameObject& gun = m_scene.create_object("gun", &m_turret);
    // The muzzle hangs under the gun, so it follows when the gun turns.
    m_scene.create_object("muzzle", &gun).transform().set_local_position({0.55f, 0, 0});
    turret.weapon_tr = gun.handle();
    if (m_type == T::TURRET_BEAM) {
        engine::GameObject& beams = m_scene.create_object("beams", &m_turret);
        beams.add_component<RotationCircle>();
        for (int k = 0; k < turret_beams; ++k) {
            engine::GameObject& beam =
                trigger_area(m_scene, beams, "beam_" + std::to_string(k), 0.45f, layer_pbullet);
            // Spreads the beams evenly over a full turn: with three, k = 0, 1, 2 gives 0, 120 and
            // 240 degrees, so the first sits at (2.2, 0) and the second at about (-1.1, 1.9).
            const float a = 2.0f * 3.14159265f * static_cast<float>(k) / turret_beams;
            beam.transform().set_local_position({beam_reach * std::cos(a), beam_reach * std::sin(a), 0});
            beam.add_component<BulletCircle>();
            beam.set_active(false);
        }
        // The turret gets the spinning parent, through which it reaches the beams as children.
        turret.bullet_circle_p = beams.handle();
    }
    if (m_type == T::TURRET_HEALING) {
        engine::GameObject* field = m_turret.find("field");
        // An existing field child keeps its own collider and size; the radius of 2 applies just to
        // a newly made one.
        if (!field) field = &trigger_area(m_scene, m_turret, "field", 2.0f, layer_player_area);
        // Needed for a field that was found, as it may carry another layer. The battle scenario
        // lets this layer collide with the robot's layer alone.
        field->set_layer(layer_player_area);
        auto* heal = field->get_component<HealingField>();
        turret.healing_field =
            (heal ? *heal : field->add_component<HealingField>()).handle_as<HealingField>();
    }
}

void add_follow_points(engine::Scene& m_scene, engine::GameObject& m_robot) {
    auto* p1 = m_robot.get_component<Player1>();
    // Points that came with the robot's template win, and a second call adds nothing.
    if (!p1 || !p1->drone_place_trs.empty()) return;
    engine::GameObject& group = m_scene.create_object("drone_place", &m_robot);
    for (std::size_t s = 0; s < std::size(follow_points); ++s) {
        engine::GameObject& point = m_scene.create_object("place_" + std::to_string(s), &group);
        point.transform().set_local_position(follow_points[s]);
        p1->drone_place_trs.push_back(point.handle());
    }
}

}  // namespace

void build_battle_drones(const WeaponBuild& m_build) {
    PlayManager& pm = m_build.pm;
    engine::GameObject* group = pm.drone_ptr.get();
    // Without a drone group nothing is built at all, the turret parts included.
    if (!group) return;
    if (auto* robot = pm.playerPrefab.get()) add_follow_points(m_build.scene, *robot);
    for (int d = 0; d < drone_rules::drone_kinds; ++d) {
        engine::GameObject* made = nullptr;
        if (m_build.prefabs) {
            auto loaded = m_build.prefabs->instantiate(m_build.scene, drone_prefab(d), group);
            if (loaded) {
                made = loaded.object();
                // Matches the plain shapes, which are also left inactive.
                made->set_active(false);
            } else {
                engine::log_error(loaded.error().text());
            }
        }
        // A drone id keeps its child index, so a missing template still takes its place.
        if (!made) drone_shape(m_build.scene, *group, d);
    }
    if (m_build.prefabs) return;
    // Position k in the list stands for chipset type TURRET_RIFLE + k, so the list must keep the
    // order of the type numbers. Empty slots are skipped but still count as a position.
    for (std::size_t k = 0; k < pm.weapons.turretPrefabs.size(); ++k)
        if (auto* tpl = pm.weapons.turretPrefabs[k].get())
            equip_turret_shape(m_build.scene, *tpl, T::TURRET_RIFLE + static_cast<int>(k));
}

std::vector<std::string> drone_template_problems(engine::PrefabLibrary& m_prefabs, const DataManager& m_dm) {
    std::vector<std::string> out;
    // Checks no further than the shorter of the data rows and the drone kinds the code knows, so
    // surplus rows are not reported.
    const int kinds =
        std::min(static_cast<int>(m_dm.droneInformData.drones.size()), drone_rules::drone_kinds);
    for (int d = 0; d < kinds; ++d)
        if (m_prefabs.preload(drone_prefab(d)) != std::nullopt)
            out.push_back("drone " + std::to_string(d) + ": no template " + drone_prefab(d));
    return out;
}

}  // namespace chipstorm
