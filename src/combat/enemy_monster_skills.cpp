#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

namespace skill_type {
constexpr int BEAM = 10;
constexpr int HEAL_SELF = 25;
constexpr int HEAL_OTHER = 26;
}  // namespace skill_type

}  // namespace

void EnemyMonster::skill_loop() {
    const float dt = time().delta_time();
    for (std::size_t i = 0; i < my_skills.size() && i < skill_timers.size(); ++i) {
        const MonsterSkillInform& skill = my_skills[i];
        if (skill.interval > 0) {
            // A busy or stunned monster freezes every skill clock, later ones included.
            if (skill_ing || stun_timer > 0) return;
            skill_timers[i] += dt;
        }
        if (skill_timers[i] >= skill.interval) {
            skill_timers[i] = 0;
            start_skill(skill);
        }
    }
}

void EnemyMonster::start_skill(const MonsterSkillInform& m_skill) {
    auto* sound = SoundManager::Instance();
    switch (m_skill.type) {
        case skill_type::BEAM:
            if (auto* anim = my_anim.get()) {
                anim->set_trigger("shot_beam");
                stun_timer += anim->current_state_length();
            }
            if (auto* beam = beam_bullet_splash.get()) beam->atk_dmg = m_skill.dmg;
            break;
        case skill_type::HEAL_SELF:
            skill_ing = true;
            if (sound) sound->PlayFx(sound->fx_clips.boss_heal_sound);
            start_routine(my_heal(m_skill.dmg, m_skill.fvalue1));
            break;
        case skill_type::HEAL_OTHER:
            skill_ing = true;
            if (sound) sound->PlayFx(sound->fx_clips.monster_heal_sound);
            start_routine(other_heal(m_skill.dmg, m_skill.fvalue1, m_skill.fvalue2));
            break;
        default:
            break;
    }
}

engine::Routine EnemyMonster::my_heal(int m_heal_amount, float m_delay) {
    if (auto* anim = my_anim.get()) {
        anim->set_trigger("heal_skill");
        stun_timer += anim->current_state_length();
    }
    co_await engine::wait_seconds(m_delay);
    my_heal_event(m_heal_amount);
    skill_ing = false;
}

engine::Routine EnemyMonster::other_heal(int m_heal_amount, float m_delay, float m_range) {
    if (auto* anim = my_anim.get()) {
        anim->set_trigger("heal_skill");
        stun_timer += anim->current_state_length();
    }
    co_await engine::wait_seconds(m_delay);
    EnemyMonster* target = _es ? _es->findHealMonster(transform().position(), m_range) : nullptr;
    if (target) target->my_heal_event(m_heal_amount);
    skill_ing = false;
}

}  // namespace chipstorm
