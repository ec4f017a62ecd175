/*
 * Runs one monster through the spawner's two crowd passes. The late step counts the timers down,
 * starts burn and poison damage, picks the tint, and turns the direction to the robot or charge
 * marker into movement. The physics step then moves the body along movement, or holds it to shoot,
 * wait or sit out a stun. They depend on each other: the late step counts missile_timer up and
 * stun_timer down, while the physics step spends the first, adds to the second and wakes sleepers.
 */
#include <algorithm>
#include <cmath>

#include "combat/enemy_monster.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

constexpr float charge_arrive_distance = 1.7f;
constexpr float near_robot_distance = 1.5f;
constexpr float wake_stun_share = 0.8f;
constexpr float wake_skill_timer = 10.0f;

// Shooters that plant themselves while the robot is in range.
bool is_standing_shooter(int m_id) {
    switch (m_id) {
        case 4:
        case 5:
        case 10:
        case 42:
        case 46:
        case 1009:
        case 1028:
            return true;
        default:
            return false;
    }
}

bool is_shooter(int m_type) {
    return m_type == MONSTER_TYPE::SHOOTER || m_type == MONSTER_TYPE::TRI_SHOOTER ||
           m_type == MONSTER_TYPE::RANDOM_SHOOTER;
}

float plane_distance(engine::Vec3 a, engine::Vec3 b) {
    return engine::distance(a.xy(), b.xy());
}

void hold(engine::Rigidbody2D* m_body) {
    // A body slower than about 0.00001 units per second counts as at rest and is not written to.
    if (m_body && m_body->velocity().sqr_length() >= 1e-10f) m_body->set_velocity({0, 0});
}

}  // namespace

void EnemyMonster::crowd_late_step(float m_dt, const MonsterTints& m_tints, const engine::Transform* m_own) {
    if (slow_timer > 0) slow_timer -= m_dt;
    if (fire_timer > 0) {
        fire_timer -= m_dt;
        fire_c_timer += m_dt;
        // Resetting to 0 drops the remainder, so the tick depends on the step: steps of 0.4 s
        // reach 1.2 and burn every 1.2 s, not every second.
        if (fire_c_timer > 1) {
            fire_c_timer = 0;
            start_routine(dmg_event_co(fire_dmg, false, false, 0, 0.1f, 1));
        }
    }
    // The first running effect wins: a monster both slowed and burning shows the iced tint. The
    // sprite is touched only when the choice changes.
    const engine::Color wanted = slow_timer > 0     ? m_tints.color_iced_monster
                                 : fire_timer > 0   ? m_tints.color_fired_monster
                                 : poison_timer > 0 ? m_tints.color_poisoned_monster
                                                    : engine::Color::white();
    if (!(d_color == wanted)) {
        d_color = wanted;
        if (auto* sprite = my_sprite_r.get()) sprite->set_color(wanted);
    }
    if (poison_timer > 0) {
        poison_timer -= m_dt;
        poison_c_timer += m_dt;
        if (poison_c_timer > 1) {
            poison_c_timer = 0;
            start_routine(dmg_event_co(poison_dmg, false, false, 0, 0.1f, 2));
        }
    }
    if (invincible_time > 0) {
        auto* effect = invincible_effect_obj.get();
        if (effect && !effect->active_self()) effect->set_active(true);
        invincible_time -= m_dt;
        // This block is not entered again once the time has run out, so the effect must be
        // switched off in the same step that crosses zero.
        if (effect && invincible_time <= 0) effect->set_active(false);
    }
    // Burn, poison, slow and invincibility above run on through a stun; steering and the contact,
    // missile and skill clocks below stand still.
    if (stun_timer > 0) {
        stun_timer -= m_dt;
        return;
    }
    // A sleeper does nothing more here until the physics step wakes it.
    if (flower_state) return;
    auto* robot = player1_tr.get();
    if (!robot) {
        atk_flag = false;
        return;
    }

    const engine::Vec3 pos = (m_own ? *m_own : transform()).position();
    if (auto* marker = target_pos_tr.get()) {
        c_dir = marker->transform().position() - pos;
        if (plane_distance(marker->transform().position(), pos) < charge_arrive_distance && charge_flag) {
            // end_charge goes first, so that a repeat starts with the old marker and flags already
            // cleared.
            end_charge();
            chain_charge();
            return;
        }
    } else {
        const engine::Vec3 robot_pos = robot->transform().position();
        const engine::Vec3 aim = robot_pos + zero_point;
        c_dir = aim - pos;
        // Close to either point, the monster heads for the robot itself instead of the offset aim.
        // With zero_point (0, 2), the robot at (0, 0) and the monster at (1, 0), the direction is
        // (-1, 0), not (-1, 2).
        if (plane_distance(aim, pos) < near_robot_distance ||
            plane_distance(robot_pos, pos) < near_robot_distance) {
            c_dir = robot_pos - pos;
        }
    }
    // Depth must go before normalizing or it would shorten the plane direction: (3, 4, 12) becomes
    // (0.6, 0.8) only without its z.
    c_dir.z = 0;
    face(c_dir.x);

    c_dir = c_dir.normalized();
    movement = c_dir.xy();
    if (charge_flag) movement *= charge_speed;

    atk_timer += m_dt;
    if (atk_flag) atk_event();
    if (crowd_row_.bullet_interval > 0) missile_timer += m_dt;
    if (!my_skills.empty()) skill_loop(m_dt);
}

// An x of exactly 0 keeps the present facing. A body found at some other angle, say 90, counts as
// other and is left alone.
void EnemyMonster::face(float m_dir_x) {
    const bool left = m_dir_x < 0;
    if (!left && !(m_dir_x > 0)) return;
    // The body is read only when its facing is not known yet or may have to change: it lies
    // elsewhere in memory, and nothing else turns it.
    const auto facing_of = [](const engine::Transform& m_body) {
        const float y = m_body.local_euler_angles().y;
        return y == 0 ? Facing::right : std::abs(y - 180.0f) < 0.5f ? Facing::left : Facing::other;
    };
    const auto body = [this]() -> engine::Transform& {
        auto* anim = my_anim.get();
        return anim ? anim->transform() : transform();
    };
    if (body_facing_ == Facing::unknown) body_facing_ = facing_of(body());
    if (left && body_facing_ == Facing::right) {
        engine::Transform& b = body();
        b.set_local_euler_angles(left_eular);
        // Read back rather than assumed, so the cached facing matches what the transform really
        // reports.
        body_facing_ = facing_of(b);
    } else if (!left && body_facing_ == Facing::left) {
        engine::Transform& b = body();
        b.set_local_euler_angles({0, 0, 0});
        body_facing_ = facing_of(b);
    }
}

void EnemyMonster::wake_up() {
    flower_state = false;
    float length = 0;
    if (auto* anim = my_anim.get()) {
        anim->set_bool("move", true);
        length = anim->current_state_length();
    }
    // Replaces the stun instead of adding to it: a clip of 1.5 s holds the monster for 1.2 s.
    stun_timer = wake_stun_share * length;
    if (my_monster_inform.type == MONSTER_TYPE::FLOWER) show_hp_bar(true);
    if (boss_flag) {
        if (auto* sound = SoundManager::Instance()) sound->PlayFx3(sound->fx_clips.last_boss_wakeup);
        std::fill(skill_timers.begin(), skill_timers.end(), wake_skill_timer);
    }
}

void EnemyMonster::crowd_physics_step(float m_dt) {
    engine::Rigidbody2D* body = rb.get();
    if ((_pM && _pM->pause_flag) || stun_timer > 0) {
        hold(body);
        return;
    }
    auto* robot = player1_tr.get();
    if (!robot) return;
    const int type = crowd_row_.type;
    const bool shooter = is_shooter(type);
    // Only flowers and shooters look at the distance: the walkers skip reading their pose.
    const float robot_distance = flower_state || shooter
                                     ? plane_distance(robot->transform().position(), transform().position())
                                     : 0.0f;
    if (flower_state) {
        // Either a near robot or lost health wakes it: with a range of 6 and the robot at 8, it
        // sleeps on at 50 of 50 health but wakes at 49.
        if (robot_distance >= crowd_row_.bullet_range && current_hp >= max_hp) return;
        wake_up();
    }

    if (shooter && robot_distance < crowd_row_.bullet_range) {
        if (missile_timer > crowd_row_.bullet_interval) {
            missile_timer = 0;
            float length = 0;
            if (auto* anim = my_anim.get()) {
                anim->set_trigger("atk");
                length = anim->current_state_length();
            }
            stun_timer += length;
            // The shot leaves partway through the clip, for a 1 s clip between 0.5 and 0.77 s,
            // while the stun keeps the monster in place.
            fire_bullet_invoke(length * engine::random().range(0.5f, 0.77f));
        }
        // The id list counts only for shooter types with the robot in range; other shooters walk
        // on between shots.
        if (is_standing_shooter(crowd_row_.id)) {
            hold(body);
            return;
        }
    }
    // Once its area is switched on, the bomber stays where it is.
    if (type == MONSTER_TYPE::SUITSIDE_BOMB && etc_tr && etc_tr->active_self()) {
        hold(body);
        return;
    }

    if (!body || body->body_type() == engine::BodyType::static_body) return;
    // movement already carries charge_speed, so that acts as a factor on move_speed: 5 * 0.02 s *
    // 3 moves 0.3 units, or 0.15 when slowed.
    float step = move_speed * m_dt;
    if (slow_timer > 0) step *= 0.5f;
    body->move_position(body->position() + movement * step);
}

}  // namespace chipstorm
