/*
 * Deals the monster's hits: contact damage on the robot, the end of a charge, aimed volleys, and
 * the areas that an animation event or a delay switches on. A volley runs from fire_bullet_invoke
 * through a delayed fireBullet, which works out the aim once and calls fire_one for each offset.
 * Contact hits and charges write atk_timer and stun_timer, which the crowd steps read, so a longer
 * attack clip also keeps the monster still for longer.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "combat/bullet_e.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/launch.hpp"
#include "combat/skill_tally.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

constexpr float charge_hit_stun = 0.097f;

constexpr std::array<float, 1> one_shot{0};
constexpr std::array<float, 3> three_shots{-30, 0, 30};
// No middle shot here: a volley of four leaves a 40 degree gap around the aim line, from -20 to
// 20.
constexpr std::array<float, 4> four_shots{-40, -20, 20, 40};
constexpr std::array<float, 5> five_shots{-50, -25, 0, 25, 50};

// Angle offsets of one volley, empty for monsters that do not shoot.
std::span<const float> volley_offsets(int m_type) {
    switch (m_type) {
        case MONSTER_TYPE::SHOOTER:
            return one_shot;
        case MONSTER_TYPE::TRI_SHOOTER:
            return three_shots;
        case MONSTER_TYPE::RANDOM_SHOOTER:
            // Drawn on each call, and fireBullet calls once per volley, so every volley of a
            // RANDOM_SHOOTER picks its size anew.
            switch (engine::random().range(3, 6)) {
                case 3:
                    return three_shots;
                case 4:
                    return four_shots;
                default:
                    return five_shots;
            }
        default:
            return {};
    }
}

}  // namespace

// A charge hit does not wait for the collision interval: it lands at once and ends the charge. It
// still zeroes atk_timer, so the next plain contact hit waits a full interval.
void EnemyMonster::atk_event() {
    if (!_pM || _pM->pause_flag) return;
    if (charge_flag) {
        atk_timer = 0;
        stun_timer += charge_hit_stun;
        hurt_robot(*_pM, charge_type(), charge_dmg, 0, false, 0);
        end_charge();
        return;
    }
    if (atk_flag && atk_timer >= my_monster_inform.collision_interval) {
        float length = 0;
        if (auto* anim = my_anim.get()) {
            anim->set_trigger("atk");
            length = anim->current_state_length();
        }
        atk_timer = 0;
        // The late step does not advance atk_timer during a stun, so the clip adds to the wait:
        // with an interval of 1 s and a clip of 0.4 s, hits come about 1.4 s apart.
        stun_timer += length;
        _pM->player1_dmg_event(my_monster_inform.collision_dmg, 0, false, 0);
    }
}

void EnemyMonster::end_charge() {
    if (shock_bullet_splash) {
        if (auto* anim = my_anim.get()) {
            anim->set_trigger("shockwave");
            // Comes on top of the stun from atk_event: a shockwave of 0.5 s after a charge hit
            // makes 0.097 + 0.5 + 0.1 = 0.697 s.
            stun_timer += anim->current_state_length() + 0.1f;
        }
    }
    start_routine(charge_attack_false());
    // The marker is hidden while its handle is still held; once the handle is empty, the late step
    // steers by the robot again.
    if (auto* marker = target_pos_tr.get()) marker->set_active(false);
    target_pos_tr = {};
    charge_flag = false;
    skill_ing = false;
}

engine::Routine EnemyMonster::charge_attack_false() {
    if (auto* anim = my_anim.get()) anim->set_bool("charge_attack", false);
    co_await engine::end_of_frame();
}

void EnemyMonster::fire_bullet_invoke(float m_target_time) {
    // The robot's position is read when the delay ends, not now, so the aim follows the robot
    // until the shot leaves.
    invoke([this] { fireBullet(); }, m_target_time);
}

void EnemyMonster::fireBullet() {
    auto* robot = player1_tr.get();
    if (!_pM || !robot) return;
    const engine::Transform& muzzle = bullet_fire_tr ? bullet_fire_tr->transform() : transform();
    const engine::Vec3 to = robot->transform().position() + zero_point - muzzle.position();
    // Degrees from the +x axis: an offset of (-1, 1) to the robot gives 135, and three_shots then
    // fly at 105, 135 and 165.
    const float aim = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float>;
    const int type = my_monster_inform.type;
    const bool spread = type == MONSTER_TYPE::TRI_SHOOTER || type == MONSTER_TYPE::RANDOM_SHOOTER;
    for (float offset : volley_offsets(type)) fire_one(aim, offset, spread);
}

void EnemyMonster::fire_one(float m_aim, float m_offset, bool m_take_muzzle_rotation) {
    engine::GameObject* bullet = _pM->get_ebullet(my_monster_inform.etc_value).get();
    if (!bullet) return;  // pool refused: this bullet of the volley is skipped
    const engine::Transform& muzzle = bullet_fire_tr ? bullet_fire_tr->transform() : transform();
    bullet->transform().set_position(muzzle.position());
    if (m_take_muzzle_rotation) bullet->transform().set_rotation(muzzle.rotation());
    bullet->set_active(true);
    // The angle has to be set before the launch, because the velocity is taken along the bullet's
    // own right axis.
    bullet->transform().set_euler_angles({0, 0, m_aim + m_offset});
    if (auto* body = bullet->get_component<engine::Rigidbody2D>())
        launch(*body, bullet->transform().right().xy() * my_monster_inform.bullet_speed);
    if (auto* b = bullet->get_component<Bullet_e>()) {
        b->init_bullet(my_monster_inform.etc_value, my_monster_inform.bullet_dmg, _pM);
    }
}

engine::Routine EnemyMonster::delay_on_explosion_area(float m_target_sec) {
    co_await engine::wait_seconds(m_target_sec);
    // Looked up only after the wait, since the area may be gone by then. Damage and context are
    // filled in before it is switched on.
    auto* area = etc_tr.get();
    if (!area) co_return;
    if (auto* splash = area->get_component<BulletSplash_e>()) {
        splash->atk_dmg = my_monster_inform.bullet_dmg;
        splash->_pM = _pM;
    }
    area->set_active(true);
}

void EnemyMonster::delay_spawn_devide_monster() {
    // The meaning of etc_value depends on the monster: fire_one uses it as the bullet kind, here
    // it goes to the spawner.
    if (_es && etc_tr) _es->SpawnDevideMonster(my_monster_inform.etc_value, etc_tr);
}

void EnemyMonster::set_splash_active(const engine::Handle<BulletSplash_e>& m_splash, bool m_on) {
    auto* splash = m_splash.get();
    if (!splash) return;
    splash->_pM = _pM;
    splash->game_object().set_active(m_on);
}

void EnemyMonster::play_laser_sound() {
    if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.boss_laser_attack);
}

void EnemyMonster::play_warning_sound() {
    if (!is_boss_row()) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayFx3(sound->fx_clips.boss_warning);
}

void EnemyMonster::on_animation_event(std::string_view m_name, const engine::AnimationEventArg& m_arg) {
    (void)m_arg;
    // The full name picks the state: beam_off enters this branch too and passes false. Names not
    // listed here are ignored.
    if (m_name == "beam_on" || m_name == "beam_off") {
        set_splash_active(beam_bullet_splash, m_name == "beam_on");
    } else if (m_name == "shock_on" || m_name == "shock_off") {
        set_splash_active(shock_bullet_splash, m_name == "shock_on");
    } else if (m_name == "play_laser_sound") {
        play_laser_sound();
    }
}

}  // namespace chipstorm
