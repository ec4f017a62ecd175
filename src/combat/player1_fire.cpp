// The robot's shots: bullets, the multi-shot fan, punches, the plasma field,
// mines, the sonic ring, bombardment, turret placement, the orbiting groups.

#include <algorithm>
#include <cmath>

#include "combat/bullet.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/guided_bullet.hpp"
#include "combat/launch.hpp"
#include "combat/player1.hpp"
#include "combat/rotation_circle.hpp"
#include "combat/turret_seam.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/random.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

// Degrees that the multi-shot divides into steps between its bullets.
constexpr float multishot_fan = 77.0f;
constexpr float shotgun_period = 0.25f;
constexpr float mine_period = 60.0f;
constexpr float mine_drop = 0.7f;
// A punch that keeps circling a monster it cannot turn tightly enough to reach would never
// come back to its pool; after this long it does.
constexpr float punch_period = 6.0f;

// Angle in degrees, with 0 along the positive x axis and 90 straight up.
float angle_of(engine::Vec2 m_v) {
    return engine::rad_to_deg(std::atan2(m_v.y, m_v.x));
}

}  // namespace

// Finds where a chipset fires from: the muzzle of its weapon mount, or the robot itself when that
// mount has no muzzle. The aim is the right axis of that transform. Neither _dM nor the index is
// checked here, so both must be valid on entry.
void Player1::chipset_fire_point(int m_chipset, engine::Vec3& m_pos, engine::Vec2& m_aim,
                                 int& m_mount) const {
    m_mount = _dM->chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)].weapon;
    engine::GameObject* from = muzzle(m_mount);
    const engine::Transform& at = from ? from->transform() : transform();
    m_pos = at.position();
    m_aim = at.right().xy();
}

// Fires one volley of a chipset. A multi-shot asks the pool for several bullets; other types ask
// for one and set it up by type. The sonic boom is reached only when the pool gives no bullet for
// it. The muzzle call and the weapon animation at the end follow in each case.
void Player1::fireBullet(int m_chipset) {
    if (!_pM || !_dM || m_chipset < 0 ||
        m_chipset >= static_cast<int>(_dM->chipsetInformData.chipsets.size()) ||
        m_chipset >= static_cast<int>(chipset_live_data.size()))
        return;
    engine::Vec3 at;
    engine::Vec2 aim;
    int mount = 0;
    chipset_fire_point(m_chipset, at, aim, mount);
    const engine::Quat rotation = engine::Quat::from_euler({0, 0, angle_of(aim)});
    ChipsetLiveData& entry = chipset_live_data[static_cast<std::size_t>(m_chipset)];
    const int t = entry.chipset_type;
    auto* sound = SoundManager::Instance();
    const auto& info = _dM->chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)];
    const int level = p1_data->chipset_level[static_cast<std::size_t>(m_chipset)];
    // A level outside the table leaves row null, and the branches below then use their own
    // fallback: 0 for the plasma field's value, 5 for a punch's speed.
    const level_data* row = level >= 0 && level < static_cast<int>(info.level_data.size())
                                ? &info.level_data[static_cast<std::size_t>(level)]
                                : nullptr;

    if (t == T::MULTISHOT) {
        const EnemyMonster* target = m_nearestEnemy.get();
        // The fan is centred on the nearest enemy, measured from the muzzle. With no enemy it
        // follows the muzzle's own direction.
        const float base = target ? angle_of(aim_point_of(*target) - at.xy()) : angle_of(aim);
        // One bullet fewer than the count gives the number of steps, and the lower bound of 1
        // avoids dividing by zero for a single shot. Five bullets give 77 / 4 = 19.25 degrees.
        const float spread = std::clamp(
            multishot_fan / static_cast<float>(std::max(entry.multishot_cnt - 1, 1)), 0.0f, 360.0f);
        bool fired = false;
        for (int i = 0; i < entry.multishot_cnt; ++i) {
            // Bullets alternate sides as they move outwards by half a step each. With a spread of
            // 19.25 the offsets are 0, -9.625, 19.25, -28.875 and 38.5 degrees.
            const float z = base + static_cast<float>(i) * 0.5f * spread * (i % 2 == 0 ? 1.0f : -1.0f);
            ObjHandle shot = _pM->get_pbullet(m_chipset, at, engine::Quat::from_euler({0, 0, z}));
            auto* obj = shot.get();
            // When the pool gives nothing more, the rest of the fan is dropped. The sound still
            // plays if at least one bullet left.
            if (!obj) break;
            fired = true;
            if (auto* rb = obj->get_component<engine::Rigidbody2D>())
                launch(*rb, obj->transform().right().xy() * bulletForce);
            if (auto* bullet = obj->get_component<Bullet>()) bullet->init_bullet(m_chipset, 0, &entry, this);
        }
        if (fired && sound) sound->PlayFx(sound->fx_clips.multishot_shoot);
    } else if (ObjHandle shot = _pM->get_pbullet(m_chipset, at, rotation); auto* obj = shot.get()) {
        sound_fx_play(t);
        float period = 0;
        if (t == T::DEFAULT_GUN || t == T::SNIPER || t == T::SHOT_GUN || t == T::RIFLE_GUN) {
            if (auto* rb = obj->get_component<engine::Rigidbody2D>())
                launch(*rb, aim.normalized() * bulletForce);
            if (t == T::SHOT_GUN) period = shotgun_period;
        } else if (t == T::PLASMA_FIELD) {
            auto* field = obj->get_component<BulletCircle>();
            // The current parent must be noted before set_parent below replaces it; read
            // afterwards, home would be the robot itself.
            if (field) field->home = obj->parent() ? obj->parent()->handle() : ObjHandle{};
            obj->set_parent(&game_object());
            // As a child at the local origin, the field stays centred on the robot while it walks.
            obj->transform().set_local_position({0, 0, 0});
            const float s = entry.splash_range;
            obj->transform().set_local_scale({s, s, s});
            if (field) field->init_bullet(row ? row->fvalue1 : 0, &entry, this);
        } else if (t == T::ROCKET_PUNCH || t == T::ICE_PUNCH) {
            if (auto* guided = obj->get_component<GuidedBullet>())
                guided->init_guided(_eS, row ? row->bspeed : 5);
        } else if (t >= T::HIGHTECH_MINE && t <= T::POISON_GAS_MINE) {
            obj->transform().set_position(at + engine::Vec3{0, -mine_drop, 0});
            obj->transform().set_rotation(engine::Quat::from_euler({0, 0, 0}));  // mines lie flat
            // Mines are not launched, so any speed the body still has is cleared to keep them
            // where they were dropped.
            if (auto* rb = obj->get_component<engine::Rigidbody2D>()) rb->set_velocity({0, 0});
            period = mine_period;
        }
        // The plasma field was already initialised through its BulletCircle. All other pooled
        // shots get their Bullet set up here, with a period of 0 unless their branch chose one.
        if (t != T::PLASMA_FIELD)
            if (auto* bullet = obj->get_component<Bullet>())
                bullet->init_bullet(m_chipset, period, &entry, this);
    } else if (t == T::SONIC_BOOM) {
        if (auto* ring = sonic_boom_b.get()) {
            ring->init_bullet(0, &entry, this);
            // The ring is one reused object. Its values are set first, then turning it off and on
            // starts it afresh even if the last ring is still active.
            ring->game_object().set_active(false);
            ring->game_object().set_active(true);
            if (sound) sound->PlayFx3(sound->fx_clips.sonic_boom_shoot);
        }
    }
    _pM->get_pbullet_m(m_chipset, at, rotation);
    // Only mounts 0 and 2 play a firing animation. The animator may sit on the mount itself, or
    // else on the child whose index is the current skin.
    if ((mount == 0 || mount == 2) && mount < static_cast<int>(weapon_trs.size()))
        if (auto* m = weapon_trs[static_cast<std::size_t>(mount)].get()) {
            auto* animator = m->get_component<engine::Animator>();
            if (!animator && static_cast<std::size_t>(bernard_skin) < m->child_count())
                animator = m->child(static_cast<std::size_t>(bernard_skin)).get_component<engine::Animator>();
            if (animator) animator->set_trigger("fire");
        }
}

// The second volley waits in real time, and through a pause, and uses the values of that moment.
engine::Routine Player1::fireBulletDelay(int m_chipset, float m_delay) {
    co_await engine::wait_real_seconds(m_delay);
    while (_pM && _pM->pause_flag) co_await engine::next_frame();
    // Once the pause ends the shot goes off without a further wait. If the component is no longer
    // running by then, the volley is dropped.
    if (running()) fireBullet(m_chipset);
}

engine::Routine Player1::fireBombardingDelay(int m_chipset, float m_delay) {
    co_await engine::wait_real_seconds(m_delay);
    while (_pM && _pM->pause_flag) co_await engine::next_frame();
    if (running()) fireBombarding(m_chipset);
}

// Drops one blast at a random point. It takes the first free child of the bombarding group; when
// none is free, neither blast nor sound follows.
void Player1::fireBombarding(int m_chipset) {
    const WeaponScene* nodes = _pM ? _pM->weapon_scene() : nullptr;
    engine::GameObject* group = nodes ? nodes->bombarding_group_tr.get() : nullptr;
    if (!group || m_chipset < 0 || m_chipset >= static_cast<int>(chipset_live_data.size())) return;
    // Anywhere in view; without a camera, a phone screen's worth around the robot.
    engine::Vec2 lo = transform().position().xy() - engine::Vec2{6.2f, 11};
    engine::Vec2 hi = transform().position().xy() + engine::Vec2{6.2f, 11};
    if (auto* cam_obj = nodes->view_camera.get())
        if (auto* cam = cam_obj->get_component<engine::Camera2D>()) {
            // The camera's rectangle replaces the default one: a centre of (2, 3) and a size of 12
            // by 22 give x from -4 to 8 and y from -8 to 14.
            const engine::Vec2 c = cam->view_center();
            const engine::Vec2 half = cam->view_size() * 0.5f;
            lo = c - half;
            hi = c + half;
        }
    const float x = engine::random().range(lo.x, hi.x);
    const float y = engine::random().range(lo.y, hi.y);
    for (std::size_t i = 0; i < group->child_count(); ++i) {
        engine::GameObject& blast = group->child(i);
        // A child already marked for destruction may look free, but it would vanish along with the
        // new blast.
        if (blast.active_self() || blast.destroy_pending()) continue;
        blast.transform().set_position({x, y, 0});
        blast.set_active(true);
        // The first child is the area that gets the BulletCircle values; its scale follows the
        // chipset's splash_range.
        if (blast.child_count() > 0) {
            engine::GameObject& area = blast.child(0);
            const float s = chipset_live_data[static_cast<std::size_t>(m_chipset)].splash_range;
            area.transform().set_local_scale({s, s, s});
            if (auto* circle = area.get_component<BulletCircle>())
                circle->init_bullet(0, &chipset_live_data[static_cast<std::size_t>(m_chipset)], this);
        }
        if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.orbital_bomb_explosion);
        return;
    }
}

// Places a new turret at the chipset's firing point, under the scene's turret parent. Unlike the
// bullets, it is instantiated each time and not taken from a pool.
void Player1::makeTurret(int m_chipset) {
    const WeaponScene* nodes = _pM ? _pM->weapon_scene() : nullptr;
    if (!nodes || nodes->turretPrefabs.empty() || m_chipset < 0 ||
        m_chipset >= static_cast<int>(chipset_live_data.size()))
        return;
    ChipsetLiveData& entry = chipset_live_data[static_cast<std::size_t>(m_chipset)];
    const int last = static_cast<int>(nodes->turretPrefabs.size()) - 1;
    // Turret types are counted from 20: type 22 picks prefab 2. Types below 20 fall back to the
    // first prefab and those past the end to the last.
    engine::GameObject* tpl =
        nodes->turretPrefabs[static_cast<std::size_t>(std::clamp(entry.chipset_type - 20, 0, last))].get();
    if (!tpl) return;
    engine::Vec3 at;
    engine::Vec2 aim;
    int mount = 0;
    chipset_fire_point(m_chipset, at, aim, mount);
    engine::GameObject& turret = scene().instantiate(*tpl, nodes->turret_ptr.get());
    turret.transform().set_position(at);
    turret.set_active(true);
    // A turret with TurretInit receives its entry and owner. One without it is given a timed
    // destruction here, with a negative lifetime treated as 0.
    if (auto* behaviour = turret.get_component<TurretInit>())
        behaviour->init_turret(&entry, m_chipset, this);
    else
        scene().destroy(turret, std::max(entry.turret_life_time, 0.0f));
    sound_fx_play(entry.chipset_type);
}

// Brings the orbiting disks in line with the current count, speed and chipset. It can be called
// repeatedly, since each disk is switched and initialised anew.
void Player1::refreshCircleBullet() {
    auto* group = bullet_circle_p.get();
    if (!group) return;
    if (circle_bullet_cnt <= 0 || !placeable(circle_bullet_index)) {
        group->set_active(false);
        return;
    }
    group->set_active(true);
    if (auto* spin = group->get_component<RotationCircle>()) spin->ro_speed = circle_bullet_speed;
    engine::GameObject* layouts = spiky_circle_pos_p.get();
    // Layouts are ordered by disk count: three disks use child 2. The count was checked above; a 0
    // here would wrap round to a huge index.
    const auto layout_index = static_cast<std::size_t>(circle_bullet_cnt - 1);
    engine::GameObject* layout =
        layouts && layout_index < layouts->child_count() ? &layouts->child(layout_index) : nullptr;
    ChipsetLiveData* entry =
        circle_bullet_index >= 0 && circle_bullet_index < static_cast<int>(chipset_live_data.size())
            ? &chipset_live_data[static_cast<std::size_t>(circle_bullet_index)]
            : nullptr;
    // Disks past the count are switched off. Without a matching layout, the active ones keep the
    // positions they have.
    for (std::size_t k = 0; k < group->child_count(); ++k) {
        engine::GameObject& disk = group->child(k);
        const bool on = static_cast<int>(k) < circle_bullet_cnt;
        disk.set_active(on);
        if (!on) continue;
        if (layout && k < layout->child_count())
            disk.transform().set_local_position(layout->child(k).transform().local_position());
        if (auto* circle = disk.get_component<BulletCircle>()) circle->init_bullet(0, entry, this);
    }
}

// Switches on one blade of the drones' orbiting group and gives it its values. The group is
// shared, so the last call decides the speed for all blades.
void Player1::setCircleDrone(ChipsetLiveData* m_live_data, int m_index) {
    auto* group = drone_circle_p.get();
    if (!group || !m_live_data) return;
    group->set_active(true);
    if (auto* spin = group->get_component<RotationCircle>())
        spin->ro_speed = -m_live_data->chipset_target_timer;
    if (m_index < 0 || static_cast<std::size_t>(m_index) >= group->child_count()) return;
    engine::GameObject& blade = group->child(static_cast<std::size_t>(m_index));
    blade.set_active(true);
    if (auto* circle = blade.get_component<BulletCircle>()) circle->init_bullet(0, m_live_data, this);
}

// The flame cone and the sonic ring follow their entries at every refresh.
void Player1::refresh_flame_cone() {
    if (!_dM || !p1_data) return;
    const auto& grades = _dM->myPlayerData.chipset_grade;
    // The three lists are indexed together, so the shortest one sets the limit.
    const int count = std::min({static_cast<int>(chipset_live_data.size()), static_cast<int>(grades.size()),
                                static_cast<int>(p1_data->chipset_level.size())});
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Chipsets with no level or a negative grade are skipped, so they neither light the cone
        // nor size the ring.
        if (p1_data->chipset_level[i] <= 0 || grades[i] < 0) continue;
        ChipsetLiveData& e = chipset_live_data[i];
        if (e.chipset_type == T::FLAME_THROWER && placeable(c)) {
            if (auto* cone = flame_thrower_p.get()) {
                cone->set_active(true);
                if (cone->child_count() > 0)
                    if (auto* circle = cone->child(0).get_component<BulletCircle>())
                        circle->init_bullet(0, &e, this);
            }
        }
        if (e.chipset_type == T::SONIC_BOOM)
            if (auto* ring = sonic_boom_b.get()) {
                // Only the size is kept up to date here; fireBullet is what starts the ring.
                const float s = e.splash_range;
                ring->game_object().transform().set_local_scale({s, s, s});
            }
    }
}

// Plays the sound of a type when it fires or is placed. Types not listed stay silent here;
// multi-shot, sonic boom and bombardment play theirs where they are fired.
void Player1::sound_fx_play(int m_chipset_type) {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    const auto& fx = sound->fx_clips;
    switch (m_chipset_type) {
        case T::DEFAULT_GUN:
            sound->PlayFx(fx.basic_gun);
            break;
        case T::SNIPER:
            sound->PlayFx3(fx.sniper_shoot);
            break;
        case T::SHOT_GUN:
            sound->PlayFx(fx.shotgun_shoot);
            break;
        case T::RIFLE_GUN:
            sound->PlayFx(fx.rifle_shoot);
            break;
        case T::ROCKET_PUNCH:
        case T::ICE_PUNCH:
            sound->PlayFx3(fx.rocket_punch_shoot);
            break;
        case T::TURRET_RIFLE:
        case T::TURRET_ROCKET:
        case T::TURRET_ICE:
        case T::TURRET_BEAM:
        case T::TURRET_HEALING:
            sound->PlayFx3(fx.turret_setting);
            break;
        case T::HIGHTECH_MINE:
            sound->PlayFx3(fx.mine_setting);
            break;
        default:
            break;
    }
}

}  // namespace chipstorm
