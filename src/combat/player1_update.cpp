// The robot's frame: repair, HP bar, timers, targeting and the chipset weapons;
// its pick-ups and monster contacts.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "combat/battle_layers.hpp"
#include "combat/bullet_e.hpp"
#include "combat/colliders.hpp"
#include "combat/drone_medikit.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/monster_query.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "combat/player1_rules.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/combat_text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

// An empty or expired handle is skipped and set_active runs only on a real change, so the clocks
// below can call this each frame.
void show(const ObjHandle& m_obj, bool m_on) {
    if (auto* o = m_obj.get(); o && o->active_self() != m_on) o->set_active(m_on);
}

// Counts a clock down and shows its overlay while it runs.
void overlay_clock(float& m_timer, const ObjHandle& m_overlay, float m_dt) {
    // A clock already at zero leaves the overlay alone; hiding happens once, in the frame that
    // crosses zero. With 0.01 left and a step of 0.016 the clock ends at -0.006 and the overlay
    // goes off.
    if (m_timer <= 0) return;
    show(m_overlay, true);
    m_timer -= m_dt;
    if (m_timer <= 0) show(m_overlay, false);
}

}  // namespace

// The order matters: targeting_step must come before chipset_step, which reads m_nearest_distance,
// m_nearestEnemy and dir. The clocks run down before a shield use can set invincible_time, so a
// fresh shield keeps its full time until the next frame.
void Player1::update() {
    if (!running() || !p1_data) return;
    const float dt = time().delta_time();
    repair_step(dt);
    hp_bar_step(dt);
    timers_step(dt);
    targeting_step();
    chipset_step(dt);
}

// Heals in pulses a little over a second apart. The timer is set to 0, not lowered by 1, so the
// overshoot is dropped, and it stands still while there is neither own repair nor a field.
void Player1::repair_step(float m_dt) {
    if (repair_per_sec <= 0 && belong_healing_fields.empty()) return;
    repair_timer += m_dt;
    if (repair_timer <= 1) return;
    repair_timer = 0;
    // Summed anew at each pulse from the fields the robot stands in, so between pulses it keeps
    // the last pulse's value.
    turret_repair_buff = 0;
    for (const auto& field : belong_healing_fields) turret_repair_buff += field.healing_value;
    const float amount = repair_per_sec + turret_repair_buff;
    if (turret_repair_buff > 0 && status_on()) show_text(std::to_string(static_cast<int>(amount)), "heal");
    const float before = p1_data->current_hp;
    p1_data->current_hp = std::clamp(p1_data->current_hp + amount, 0.0f, max_hp);
    // The fields' part of what was healed counts for the healing turret.
    if (turret_repair_buff > 0 && _pM) {
        // The fields are credited first. At 97 of 100 HP with 2 own repair and 5 from fields, 7 is
        // offered, 3 goes in, and min(5, 3) = 3 is booked; fractions are cut.
        const float healed = std::min(turret_repair_buff, std::max(p1_data->current_hp - before, 0.0f));
        _pM->healed_by_turret[CHIPSET_TYPE::TURRET_HEALING] += static_cast<std::int64_t>(healed);
    }
    refreshHP();
}

// After a change the delayed fill waits out dmg_delay, then slides down at shrink_speed per second
// until it passes the real fill, where it snaps to it and clears the flag. The frame that uses up
// the delay still returns, so sliding starts one frame later. After a heal the delayed fill is
// already the lower one and jumps up at once.
void Player1::hp_bar_step(float m_dt) {
    if (!hp_change_flag) return;
    if (dmg_delay > 0) {
        dmg_delay -= m_dt;
        return;
    }
    auto* delayed = hp_fill_delay.get();
    auto* fill = hp_fill.get();
    // With an image gone there is nothing to slide, so the request is dropped instead of being
    // retried each frame.
    if (!delayed || !fill) {
        hp_change_flag = false;
        return;
    }
    delayed->set_fill_amount(delayed->fill_amount() - shrink_speed * m_dt);
    if (delayed->fill_amount() < fill->fill_amount()) {
        delayed->set_fill_amount(fill->fill_amount());
        hp_change_flag = false;
    }
}

// The shield_ar_timer stops once it reaches armour_recharge, overshooting by less than one frame.
void Player1::timers_step(float m_dt) {
    overlay_clock(invincible_time, invincible_effect_obj, m_dt);
    if (shield_ar_flag && shield_ar_timer < armour_recharge) shield_ar_timer += m_dt;
    overlay_clock(blind_timer, blind_obj, m_dt);
}

// Without a movement component the robot counts as facing right.
bool Player1::faces_left() const {
    auto* move = _pMove.get();
    return move && move->faces_left();
}

// Goes from the mount to the skin's child and then to the look's child, and falls back one level
// when an index has no child, so the result is null only for a bad mount index or a dead mount.
// w_index is read at the mount's own position and needs an entry there.
engine::GameObject* Player1::muzzle(int m_mount) const {
    if (m_mount < 0 || m_mount >= static_cast<int>(weapon_trs.size())) return nullptr;
    auto* mount = weapon_trs[static_cast<std::size_t>(m_mount)].get();
    if (!mount || static_cast<std::size_t>(bernard_skin) >= mount->child_count()) return mount;
    engine::GameObject& skin = mount->child(static_cast<std::size_t>(bernard_skin));
    const auto look = static_cast<std::size_t>(w_index[static_cast<std::size_t>(m_mount)]);
    return look < skin.child_count() ? &skin.child(look) : &skin;
}

// The old target is released first, even if it is chosen again below. The infinite distance stands
// for "no target", so later range checks fail without a test of their own.
void Player1::targeting_step() {
    if (auto* old = m_nearestEnemy.get()) old->nearest_flag = false;
    m_nearestEnemy = {};
    m_nearest_distance = std::numeric_limits<float>::infinity();
    engine::GameObject* gun = weapon_trs.empty() ? nullptr : weapon_trs[0].get();
    const engine::Vec2 from = (gun ? gun->transform() : transform()).position().xy();

    // The physics tree finds the nearest monster; no walk over the crowd. Small rings
    // first: a monster found within one is the nearest of all, and a big crowd
    // usually has one close by.
    auto& world = engine::PhysicsWorld::of(scene());
    EnemyMonster* target = nullptr;
    float distance = 0;
    target = nearest_monster_rings(world, from, target_query_radius, _eS, distance);
    if (!target) {
        // On this path dir and the gun's angle keep their last values; only the looping laser
        // sound is stopped.
        if (auto* sound = SoundManager::Instance())
            if (auto* laser = sound->au_laser.get(); laser && laser->is_playing()) laser->stop();
        return;
    }
    m_nearestEnemy = target->handle_as<EnemyMonster>();
    target->nearest_flag = true;
    m_nearest_distance = distance;
    dir = aim_point_of(*target) - from;
    // atan2 gives -180 to 180, and the fold makes the left-side test below a single range:
    // straight down, -90, becomes 270.
    const float angle = player1_rules::Clamp0360(std::atan2(dir.y, dir.x) * 180.0f / 3.14159265f);
    const bool left = faces_left();
    const PlayerData* r = record();
    // Angles between 90 and 270 aim left. The sprite is flipped only when aim and body disagree:
    // an aim of 120 flips it on a robot facing right and not on one facing left.
    if (auto* sprite = weapon0_sprite.get(); sprite && r && r->bernard_version == 0)
        sprite->set_flip_y((angle > 90 && angle < 270) != left);
    // Under a body turned by y = 180 the mount's z turns the other way.
    if (gun) gun->transform().set_local_euler_angles({0, 0, left ? 180.0f - angle : angle});
}

void Player1::on_trigger_enter(engine::GameObject& m_other) {
    if (!p1_data || !_pM) return;
    if (m_other.compare_tag("ebullet")) {
        if (auto* shot = m_other.get_component<Bullet_e>()) shot->AttackPlayer();
        return;
    }
    if (m_other.compare_tag("enemy")) {
        auto* monster = m_other.get_component<EnemyMonster>();
        if (!monster) return;
        // Stays set while the monster touches the robot; on_trigger_exit clears it.
        monster->atk_flag = true;
        // A bomber dies by touching the robot, and the die_flag test lets this run once per
        // monster.
        if (monster->my_monster_inform.type == MONSTER_TYPE::SUITSIDE_BOMB && monster->etc_tr.get() &&
            !monster->die_flag) {
            // Marked dead so a bullet landing in the same step is no second death with drops.
            monster->die_flag = true;
            monster->current_hp = 0;
            if (auto* anim = monster->my_anim.get()) anim->set_bool("alive", false);
            _pM->monster_die(monster->my_monster_inform, m_other.transform().position(), false,
                             monster->spawned_flag);
            if (_eS) _eS->remove_spawned_enemy(*monster);
            if (auto* fill = monster->hp_fill_tr.get())
                if (auto* bar = fill->parent() ? fill->parent()->parent() : nullptr) bar->set_active(false);
            set_colliders_enabled(m_other, false);
            if (auto* rb = monster->rb.get()) rb->set_velocity({});
            // The object outlives its death by 2 seconds, so it is still there for the blast. The
            // blast runs as the robot's routine, because the monster itself is disabled below.
            scene().destroy(m_other, 2.0f);
            start_routine(monster->delay_on_explosion_area(0.1f));
            // The last monster of a boss challenge or an epic chapter may well be a bomber.
            monster->field_clear_check();
            monster->set_enabled(false);
        }
        return;
    }
    pick_up(m_other);
}

// on_trigger_enter has already checked p1_data and _pM, which are used here without a test.
void Player1::pick_up(engine::GameObject& m_other) {
    auto* sound = SoundManager::Instance();
    if (m_other.compare_tag("medikit") || m_other.compare_tag("medikit2")) {
        const auto* mark = m_other.get_component<DroneMedikit>();
        // -1 marks a kit that carries no drone's mark, and its healing is credited to no drone.
        const int drone = mark ? mark->drone_id : -1;
        const float before = p1_data->current_hp;
        m_other.set_active(false);
        medikit_event(m_other.compare_tag("medikit2"));
        // Only the HP really gained counts: a kit taken at 95 of 100 credits the drone with 5,
        // whatever its full value.
        if (drone >= 0 && p1_data->current_hp > before)
            _pM->healed_by_drone[drone] += static_cast<std::int64_t>(p1_data->current_hp - before);
    } else if (m_other.compare_tag("ruby") || m_other.compare_tag("ruby2")) {
        const bool big = m_other.compare_tag("ruby2");
        m_other.set_active(false);
        if (big)
            _pM->spawn_ruby2_up_obj(transform().position());
        else
            _pM->spawn_ruby_up_obj(transform().position());
        p1_data->got_ruby += big ? 5 : 1;
        if (sound) sound->PlayFx(sound->fx_clips.ruby_get);
    } else if (m_other.compare_tag("box")) {
        open_field(m_other, true);
    } else if (m_other.compare_tag("event_obj")) {
        open_field(m_other, false);
    }
}

// Once the clear panel is shown the object is left untouched. Otherwise its colliders go off
// first, so one box or event cannot open twice.
void Player1::open_field(engine::GameObject& m_other, bool m_box) {
    if (_pM->chapter_clear_panel_shown()) return;
    set_colliders_enabled(m_other, false);
    if (m_other.child_count() > 0) m_other.child(0).set_active(false);
    _pM->open_field_obj(m_other);  // opened sprite for a box, then under box_opened_ptr
    if (m_box)
        _pM->new_artifact_event();
    else
        _pM->show_event_panel();
}

void Player1::on_trigger_exit(engine::GameObject& m_other) {
    if (!m_other.compare_tag("enemy")) return;
    if (auto* monster = m_other.get_component<EnemyMonster>()) monster->atk_flag = false;
}

}  // namespace chipstorm
