// The robot's chipset weapons, frame by frame: timers and gauges, the use of each
// chipset type, the laser, the tesla arcs and the flame cone.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "combat/battle_layers.hpp"
#include "combat/beam.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/lightning_arc.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "combat/player_hit.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

constexpr float flame_tween_time = 0.7f;
// flame_step compares the cone's scale with this value exactly, so the closing tween has to end on
// it.
constexpr float flame_rest_scale = 0.4f;
constexpr float tesla_stun = 0.3f;

// The cool-down gauge of a type, or -1.
int gauge_of(int m_type) {
    // The offset is the gauge index itself, so the turret type ids must keep the order of the
    // gauges. Callers still have to check the result against the number of gauge images.
    if (m_type >= T::TURRET_RIFLE && m_type <= T::TURRET_HEALING) return m_type - T::TURRET_RIFLE;
    if (m_type == T::HIGHTECH_MINE) return 6;
    if (m_type == T::BLACK_HOLE_MINE) return 7;
    if (m_type == T::POISON_GAS_MINE) return 5;
    if (m_type == T::SHIELD) return 8;
    return -1;
}

// A type missing from both the list and the passive range, 40 to 52 inclusive, makes placeable
// refuse the chipset.
bool known_type(int m_type) {
    return std::find(std::begin(T::all), std::end(T::all), m_type) != std::end(T::all) ||
           (m_type >= 40 && m_type <= 52);  // passives
}

// Accepts null. A monster whose first collider is missing or switched off counts as dead too, even
// if die_flag is not set.
bool alive_target(const EnemyMonster* m_monster) {
    if (!m_monster || m_monster->die_flag) return false;
    const auto shapes = m_monster->game_object().get_components<engine::Collider2D>();
    return !shapes.empty() && shapes.front()->enabled();
}

}  // namespace

// An empty reason means yes. The type of the current grade is checked first and the battle's own
// refusal is asked only if that passes; a chipset without a grade skips the type check.
bool Player1::placeable(int m_chipset) {
    if (!_dM || m_chipset < 0 || m_chipset >= static_cast<int>(_dM->chipsetInformData.chipsets.size()))
        return false;
    const auto& info = _dM->chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)];
    const auto& grades = _dM->myPlayerData.chipset_grade;
    const int g =
        m_chipset < static_cast<int>(grades.size()) ? grades[static_cast<std::size_t>(m_chipset)] : -1;
    std::string why;
    if (g >= 0 && g < static_cast<int>(info.grade_data.size()) &&
        !known_type(info.grade_data[static_cast<std::size_t>(g)].type))
        why = "unknown type " + std::to_string(info.grade_data[static_cast<std::size_t>(g)].type);
    else if (_pM)
        why = _pM->chipset_refusal(m_chipset);
    if (why.empty()) return true;
    // chipset_step asks this every frame, so each refused chipset is remembered and logged once.
    if (std::find(refused_logged_.begin(), refused_logged_.end(), m_chipset) == refused_logged_.end()) {
        refused_logged_.push_back(m_chipset);
        engine::log_error("chipset " + std::to_string(m_chipset) + " not placed: " + why);
    }
    return false;
}

// A hit from a drone's entry goes to that drone's tally alone and is not added to the chipset type
// as well. A null entry is allowed and counts for the type.
void Player1::credit_hit(int m_chipset_type, int m_damage, const ChipsetLiveData* m_entry) {
    if (!_pM) return;
    if (m_entry && m_entry->drone_id >= 0) {
        if (m_damage > 0) _pM->dealt_by_drone[m_entry->drone_id] += m_damage;
        return;
    }
    _pM->add_dealt(m_chipset_type, m_damage);
}

// Drives the placed chipsets, each with its own timer. The three lists may differ in length, so
// the shortest one sets the bound for indexing them all.
void Player1::chipset_step(float m_dt) {
    if (!_dM) return;
    const int count =
        std::min({static_cast<int>(chipset_live_data.size()), static_cast<int>(chipset_timer.size()),
                  static_cast<int>(p1_data->chipset_level.size())});
    const auto& grades = _dM->myPlayerData.chipset_grade;
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        ChipsetLiveData& e = chipset_live_data[i];
        if (p1_data->chipset_level[i] < 1 || i >= grades.size() || grades[i] < 0) continue;
        // Skipping a period of 0 or less also keeps gauge_step from dividing by zero, and
        // placeable guarantees that the index is valid in the chipset table, which laser_step
        // relies on.
        if (e.chipset_target_timer <= 0 || e.chipset_type == T::SPKIY_DISK || !placeable(c)) continue;
        chipset_timer[i] += m_dt;
        // Drawn before the reset below, so the gauge is seen full in the frame of the use.
        gauge_step(c, e);
        // One use per frame at most, and the overshoot is dropped. The period is spent even if
        // use_chipset finds no target in range, so such a weapon waits a whole period before it
        // tries again.
        if (chipset_timer[i] >= e.chipset_target_timer) {
            chipset_timer[i] = 0;
            use_chipset(c, e);
        }
        // The beam has to follow its target and go out in time, so this runs each frame, whatever
        // the timer says.
        if (e.chipset_type == T::LAZER_BEAM) laser_step(c, e);
    }
}

// Only the last branch asks for a target in range here; with no target the distance is infinite
// and it does nothing. Turrets and mines are picked by id range, so a new type placed inside one
// of those ranges would be handled as a turret or mine.
void Player1::use_chipset(int m_chipset, ChipsetLiveData& m_entry) {
    const int type = m_entry.chipset_type;
    if (type == T::TESLA_COIL) {
        tesla_discharge(m_chipset, m_entry);
    } else if (type == T::FLAME_THROWER) {
        flame_step(m_entry);
    } else if (type == T::BOMBARDING) {
        fireBombarding(m_chipset);
        if (m_entry.doubleshot_flag) start_routine(fireBombardingDelay(m_chipset, 0.5f));
    } else if (type == T::SHIELD) {
        // Replaces what is left of an earlier shield instead of adding to it, and ends a running
        // slow. The overlay follows in the next timers_step.
        invincible_time = m_entry.invincible_time;
        if (auto* move = _pMove.get()) move->slow_timer = 0;
    } else if (type >= T::TURRET_RIFLE && type <= T::TURRET_HEALING) {
        makeTurret(m_chipset);
    } else if (type >= T::HIGHTECH_MINE && type <= T::POISON_GAS_MINE) {
        fireBullet(m_chipset);
    } else if (m_nearest_distance < m_entry.atk_range) {
        fireBullet(m_chipset);
        if (m_entry.doubleshot_flag) start_routine(fireBulletDelay(m_chipset, 0.1f));
    }
}

// Fills the type's gauge with the elapsed share of its period, 3 of 12 seconds giving 0.25. For
// the shield it also shows the invincible seconds left.
void Player1::gauge_step(int m_chipset, const ChipsetLiveData& m_entry) {
    const int gauge = gauge_of(m_entry.chipset_type);
    const WeaponScene* nodes = _pM ? _pM->weapon_scene() : nullptr;
    if (gauge < 0 || !nodes || gauge >= static_cast<int>(nodes->turret_progress_images.size())) return;
    if (auto* obj = nodes->turret_progress_images[static_cast<std::size_t>(gauge)].get())
        if (auto* image = obj->get_component<engine::Image>())
            image->set_fill_amount(chipset_timer[static_cast<std::size_t>(m_chipset)] /
                                   m_entry.chipset_target_timer);
    if (m_entry.chipset_type != T::SHIELD) return;
    auto* text_obj = nodes->shiled_remain_sec_text.get();
    if (!text_obj) return;
    if (invincible_time > 0) {
        text_obj->set_active(true);
        // "0.#" below a second (no ".0"), whole seconds from one up.
        char buf[16];
        if (invincible_time < 1)
            std::snprintf(buf, sizeof buf, "%.1f", invincible_time);
        else
            std::snprintf(buf, sizeof buf, "%ld", std::lround(invincible_time));
        std::string shown = buf;
        // Rounding can reach ".0" from below one: 0.97 prints as "1.0" and is shown as "1", while
        // 0.4 stays as it is. Whole numbers such as "10" have no dot and pass unchanged.
        if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) shown.resize(shown.size() - 2);
        if (auto* text = text_obj->get_component<engine::Text>()) text->set_text(shown);
    } else if (text_obj->active_self()) {
        text_obj->set_active(false);
    }
}

// The beam is on exactly while a living target is within reach.
bool Player1::laser_step(int m_chipset, ChipsetLiveData& m_entry) {
    const auto& info = _dM->chipsetInformData.chipsets[static_cast<std::size_t>(m_chipset)];
    // The beam is chosen by value3 of the first level entry, whatever the chipset's present level.
    const int index = info.level_data.empty() ? 0 : info.level_data[0].value3;
    if (index < 0 || index >= static_cast<int>(beams.size())) return false;
    Beam* b = beams[static_cast<std::size_t>(index)].get();
    if (!b) return false;
    auto* sound = SoundManager::Instance();
    engine::AudioSource* loop = sound ? sound->au_laser.get() : nullptr;
    if (m_nearest_distance <= m_entry.atk_range) {
        if (!b->game_object().active_self()) b->game_object().set_active(true);
        if (loop && !loop->is_playing()) {
            if (loop->clip().empty()) loop->set_clip(sound->fx_clips.laser_shoot);
            loop->set_loop(true);
            loop->play();
        }
        // In this mode the beam stays on one monster until it is dead or gone, even if another
        // comes closer. The kept monster is written to m_nearestEnemy, so chipsets later in this
        // frame's loop see it too; targeting_step picks anew in the next frame.
        if (m_entry.laser_one_man) {
            auto* kept = m_entry.laser_one_man_obj.get();
            if (!kept || !alive_target(kept->get_component<EnemyMonster>())) {
                m_entry.laser_one_man_obj =
                    m_nearestEnemy ? m_nearestEnemy->game_object().handle() : ObjHandle{};
            }
            if (auto* obj = m_entry.laser_one_man_obj.get())
                if (auto* m = obj->get_component<EnemyMonster>())
                    m_nearestEnemy = m->handle_as<EnemyMonster>();
        }
        if (EnemyMonster* target = m_nearestEnemy.get(); alive_target(target)) {
            // Set before the shot, so the beam already knows whom to credit when it hits.
            b->credit = handle_as<Player1>();
            b->ShootBeamInDir(dir, target->game_object(), m_entry);
            return true;
        }
    }
    // Reached both when nothing is in range and when the target in range is no longer alive, so
    // beam and sound go out together.
    if (b->game_object().active_self()) b->game_object().set_active(false);
    if (loop && loop->is_playing()) loop->stop();
    return false;
}

// Strikes several monsters at once, one arc each, up to tesla_cnt or the number of arc objects,
// whichever is smaller.
void Player1::tesla_discharge(int m_chipset, const ChipsetLiveData& m_entry) {
    if (!_eS) return;
    engine::Vec3 from;
    engine::Vec2 aim;
    int mount = 0;
    chipset_fire_point(m_chipset, from, aim, mount);
    // The physics tree names the monsters in reach; the spawner's list gives their order.
    static std::vector<engine::Collider2D*> found;  // main thread only
    engine::PhysicsWorld::of(scene()).overlap_circle(from.xy(), m_entry.atk_range,
                                                     engine::layer_bit(layer_monster), found);
    std::unordered_set<const EnemyMonster*> in_reach;
    // The circle query finds colliders, so a big monster may touch the circle with its centre
    // outside. The distance test drops it: at range 5 a centre at 5.4 is not hit. The set also
    // merges several colliders of one monster.
    for (engine::Collider2D* c : found)
        if (const auto* m = c->game_object().get_component<EnemyMonster>();
            m && !m->die_flag &&
            engine::distance(from.xy(), m->transform().position().xy()) <= m_entry.atk_range)
            in_reach.insert(m);
    // No arc and no sound, but chipset_step has already reset the timer, so the charge is spent.
    if (in_reach.empty()) return;
    int hits = 0;
    std::size_t arc = 0;
    const std::vector<engine::Handle<EnemyMonster>> crowd = _eS->spawned_enemy;  // hits may kill
    for (const auto& h : crowd) {
        // A monster destroyed by an earlier hit in this loop gives null here and is passed over.
        EnemyMonster* m = h.get();
        if (!m || !in_reach.count(m)) continue;
        if (arc >= tesla_lightnings.size() || hits >= m_entry.tesla_cnt) break;
        if (auto* line = tesla_lightnings[arc].get()) line->fire(from, m->transform().position());
        ++arc;
        // Each arc makes its own critical roll. Life steal and the tally use the damage that
        // landed, not the damage rolled.
        const int landed =
            deal_hit(m->game_object(), roll_hit(m_entry.atk_dmg, m_entry.crt_rate, m_entry.crt_atk), false, 0,
                     tesla_stun);
        life_stolen_event(landed, m_entry.life_stolen);
        credit_hit(m_entry.chipset_type, landed);
        ++hits;
    }
    // The sound belongs to a full discharge: with tesla_cnt 3, two monsters in reach and arcs to
    // spare, both are hit silently.
    if (hits >= m_entry.tesla_cnt || arc >= tesla_lightnings.size())
        if (auto* sound = SoundManager::Instance()) sound->PlayFx3(sound->fx_clips.tesla_coil_shoot);
}

// The cone only changes size when its timer expires: wide while a target is in reach.
void Player1::flame_step(const ChipsetLiveData& m_entry) {
    auto* cone = flame_thrower_p.get();
    if (!cone) return;
    const float x = cone->transform().local_scale().x;
    if (m_nearest_distance < m_entry.atk_range) {
        // Already at full width, so no new tween and no repeated sound. The exact comparison works
        // only because a finished tween leaves the scale on its target; one caught halfway is
        // started again from its present size.
        if (x == m_entry.splash_range) return;
        const float s = m_entry.splash_range;
        engine::tween_scale(*cone, {s, s, s}, flame_tween_time);
        if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.flamethrower_shoot);
    } else if (x != flame_rest_scale) {
        engine::tween_scale(*cone, {flame_rest_scale, flame_rest_scale, flame_rest_scale}, flame_tween_time);
    }
}

}  // namespace chipstorm

namespace chipstorm {

// Each placed chipset with a cool-down gauge shows it.
void Player1::refresh_gauges() {
    // Only switches gauges on, through the parent that holds the image. The chipset's live data
    // must be filled beforehand, since its type selects the gauge.
    const WeaponScene* nodes = _pM ? _pM->weapon_scene() : nullptr;
    if (!nodes || !_dM || !p1_data) return;
    const auto& grades = _dM->myPlayerData.chipset_grade;
    const int count = std::min({static_cast<int>(chipset_live_data.size()), static_cast<int>(grades.size()),
                                static_cast<int>(p1_data->chipset_level.size())});
    for (int c = 0; c < count; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (p1_data->chipset_level[i] <= 0 || grades[i] < 0) continue;
        const int gauge = gauge_of(chipset_live_data[i].chipset_type);
        if (gauge < 0 || gauge >= static_cast<int>(nodes->turret_progress_images.size())) continue;
        if (auto* g = nodes->turret_progress_images[static_cast<std::size_t>(gauge)].get())
            if (auto* parent = g->parent(); parent && !parent->active_self()) parent->set_active(true);
    }
}

}  // namespace chipstorm
