// Skills that move the monster: charges (marked or straight at the robot,
// repeated while charge_cnt lasts) and the jump with its landing shock wave.

#include "combat/bullet_splash_e.hpp"
#include "combat/colliders.hpp"
#include "combat/enemy_monster.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

// Seconds of stun added after the shock-wave animation, so the monster stays put slightly longer
// than the wave plays.
constexpr float shock_extra_stun = 0.1f;
constexpr float jump_height = 30.0f;
constexpr float jump_scatter = 2.0f;

}  // namespace

// A negative index turns into a huge value in the cast, so the single bound check also covers it
// and the answer falls back to CHARGE.
int EnemyMonster::charge_type() const {
    const auto i = static_cast<std::size_t>(current_charge_skill_index);
    return i < my_skills.size() ? my_skills[i].type : skill_type::CHARGE;
}

// Runs one charge: optional wind-up, dash, shock wave, then either the end of the skill or the
// next charge. A repeat is a fresh routine stored in charge_co, not a loop, so chain_charge can
// stop whichever charge is running.
engine::Routine EnemyMonster::charge_attack(int m_skill_num, float m_ready_time, float m_charge_time,
                                            float m_charge_speed, int m_charge_dmg, int m_charge_type) {
    current_charge_skill_index = m_skill_num;
    co_await engine::end_of_frame();
    if (m_ready_time > 0) {
        set_anim_bool("charge_ready", true);
        play_warning_sound();
        // Assigned, not added: the wind-up replaces any stun still left. A ready time of 0 or less
        // skips this whole block.
        stun_timer = m_ready_time;
        co_await engine::wait_seconds(m_ready_time);
    }
    // The monster may have died while the routine was waiting, so die_flag is read again after the
    // wait.
    if (die_flag) co_return;
    set_anim_bool("charge_ready", false);
    set_anim_bool("charge_attack", true);
    charge_flag = true;
    charge_speed = m_charge_speed;
    charge_dmg = m_charge_dmg;
    auto* robot = player1_tr.get();
    if (!robot) co_return;
    if (m_charge_type == skill_type::MARKED_CHARGE && _pM) {
        if (engine::GameObject* marker = _pM->get_targetpos_obj_tr().get()) {
            const engine::Vec3 at = robot->transform().position();
            // The marker goes past the robot by half the distance between them: monster at x 4 and
            // robot at x 10 give 13.
            marker->transform().set_position(at + (at - transform().position()) * 0.5f);
            marker->set_active(true);
            target_pos_tr = marker->handle();
        }
    }
    if (auto* sound = SoundManager::Instance()) {
        sound->PlayFx(is_boss_row() ? sound->fx_clips.boss_dash_attack : sound->fx_clips.monster_dash_attack);
    }
    co_await engine::wait_real_seconds(m_charge_time);
    // skills_off clears charge_flag, so a charge called off during the wait gets no shock wave
    // here and starts no repeat.
    if (die_flag || !player1_tr || !charge_flag) co_return;
    if (shock_bullet_splash && my_anim) {
        set_anim_trigger("shockwave");
        stun_timer += anim_length() + shock_extra_stun;
    }
    if (auto* marker = target_pos_tr.get()) marker->set_active(false);
    target_pos_tr = {};
    charge_flag = false;
    skill_ing = false;
    // charge_cnt holds the repeats still owed after the current charge. Starting at 2, the charges
    // run with 2, 1 and 0 left, three in all, and the last one goes to charge_attack_false.
    if (charge_cnt <= 0) {
        start_routine(charge_attack_false());
    } else if (my_anim) {
        skill_ing = true;
        charge_cnt -= 1;
        set_anim_bool("charge_ready", false);
        const MonsterSkillInform s = my_skills[static_cast<std::size_t>(m_skill_num)];
        charge_co = start_routine(charge_attack(m_skill_num, s.fvalue1, s.fvalue2, s.fvalue3, s.dmg, s.type));
    }
}

// Cuts the current charge short and begins the next at once, using up one repeat. With no repeat
// left, or after death, it does nothing.
void EnemyMonster::chain_charge() {
    if (charge_cnt < 1 || die_flag) return;
    const auto i = static_cast<std::size_t>(current_charge_skill_index);
    if (i >= my_skills.size()) return;
    charge_cnt -= 1;
    skill_ing = true;
    // Stopped before the new start; otherwise the old charge would reach its own end and launch a
    // second repeat beside this one.
    stop_routine(charge_co);
    const MonsterSkillInform s = my_skills[i];
    charge_co = start_routine(
        charge_attack(current_charge_skill_index, s.fvalue1, s.fvalue2, s.fvalue3, s.dmg, s.type));
}

engine::Routine EnemyMonster::jump_attack(int m_dmg) {
    auto* sound = SoundManager::Instance();
    set_anim_bool("jump", true);
    if (sound) sound->PlayFx(sound->fx_clips.boss_jump_up);
    play_warning_sound();
    set_colliders_enabled(game_object(), false);
    if (auto* shock = shock_bullet_splash.get()) {
        shock->atk_dmg = m_dmg;
        shock->skill_type = skill_type::JUMP;
    }
    if (auto* marker = etc_tr.get()) marker->set_active(false);
    // The body flies off; it comes back down to where it rests on its feet.
    engine::GameObject* body =
        my_anim && &my_anim->game_object() != &game_object() ? &my_anim->game_object() : nullptr;
    // Read before the rise begins, because the landing tween has to bring the body back to this
    // height, not to wherever the jump left it.
    const float rest_y = body ? body->transform().local_position().y : 0.0f;
    if (body)
        engine::tween_local_axis(*body, engine::Axis::y, jump_height, 1.0f)
            .delay(0.35f)
            .ease(engine::Ease::in_cubic);
    // The rise takes 0.35 s of delay plus 1 s of movement, so it is over before the monster is
    // moved.
    co_await engine::wait_seconds(2.0f);
    if (die_flag) co_return;
    if (auto* robot = player1_tr.get()) {
        const engine::Vec3 at = robot->transform().position();
        const float dx = engine::random().range(-jump_scatter, jump_scatter);
        const float dy = engine::random().range(-jump_scatter, jump_scatter);
        // The landing is scattered by up to 2 units on each axis: a robot at (10, 5) gives x from
        // 8 to 12 and y from 3 to 7. The depth stays the monster's own.
        const engine::Vec3 landing{at.x + dx, at.y + dy, transform().position().z};
        transform().set_position(landing);
        // The body takes the landing now: the crowd's next step moves it on from the body's pose,
        // which would otherwise still be where it jumped.
        engine::PhysicsWorld::of(scene()).sync_transforms();
        if (auto* marker = etc_tr.get()) marker->set_active(true);
    }
    co_await engine::wait_seconds(engine::random().range(0.5f, 1.0f));
    if (die_flag) co_return;
    if (auto* marker = etc_tr.get()) marker->set_active(false);
    set_anim_bool("jump", false);
    if (body) engine::tween_local_axis(*body, engine::Axis::y, rest_y, 0.3f);
    // The drop takes 0.3 s, so even with an animation length of 0 the body is down before the
    // colliders come back.
    co_await engine::wait_seconds(anim_length() + 0.3f);
    if (die_flag) co_return;
    if (sound) sound->PlayFx(sound->fx_clips.boss_jump_attack);
    set_colliders_enabled(game_object(), true);
    // The landing: the shock-wave animation opens the shock-wave area around the monster.
    if (shock_bullet_splash) set_anim_trigger("shockwave");
    skill_ing = false;
}

}  // namespace chipstorm
