// The skill clocks and the skills that keep the monster in place: summons, heals,
// the vacuum and invincibility. Volleys and throws, charges and jumps have files
// of their own.

#include <string>

#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "data/data_manager.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

// Rebuilds my_skills from the monster's three skill ids. Skipped ids leave no gap: ids -1, 5 and 9
// put row 5 at index 0 and row 9 at index 1, so an index here is not the slot number. Without _pM
// the list stays empty.
void EnemyMonster::load_skills(const MonsterInform& m_target) {
    my_skills.clear();
    if (!_pM) return;
    const auto& skills = _pM->monster_skill_table().monster_skills;
    const DataManager* dm = _pM->data_manager();
    const std::size_t monsters = dm ? dm->monsterInformData.monsters.size() : 0;
    const std::size_t bosses = dm ? dm->bossInformData.monsters.size() : 0;
    for (int id : {m_target.skill_id1, m_target.skill_id2, m_target.skill_id3}) {
        // A negative id means an empty slot and is passed over silently. It has to be caught
        // before the cast below, which would turn it into a huge number and log it as a missing
        // row.
        if (id < 0) continue;
        if (static_cast<std::size_t>(id) >= skills.size()) {
            engine::log_error("monster " + std::to_string(m_target.id) + " skips skill row " +
                              std::to_string(id) + ": no such row in csv/monster_skill.csv");
            continue;
        }
        // Without the tables (a bare test battle) only the rows themselves are checked.
        const auto problem = skill_row_problem(skills[id], dm ? monsters : 1000, dm ? bosses : 30);
        // A bad row costs the monster only that skill; the remaining ids are still loaded.
        if (problem) {
            engine::log_error("monster " + std::to_string(m_target.id) + " skips skill row " +
                              std::to_string(id) + ": " + problem->message);
            continue;
        }
        my_skills.push_back(skills[id]);
    }
}

// Advances one clock per loaded skill and starts those that are due. The loop stops at the shorter
// of my_skills and skill_timers, so neither is read past its end. A row with an interval of 0 or
// less adds no time and skips the busy check.
void EnemyMonster::skill_loop(float m_dt) {
    for (std::size_t i = 0; i < my_skills.size() && i < skill_timers.size(); ++i) {
        const MonsterSkillInform& skill = my_skills[i];
        if (skill.interval > 0) {
            // A busy or stunned monster freezes every skill clock, later ones included.
            if (skill_ing || stun_timer > 0) return;
            skill_timers[i] += m_dt;
        }
        if (skill_timers[i] >= skill.interval) {
            // The overshoot is dropped: with an interval of 5, a clock at 5.02 goes back to 0, and
            // the next use needs a full 5 seconds again.
            skill_timers[i] = 0;
            // A start that raises skill_ing or stun_timer makes the next timed skill in this same
            // pass return above, so the two do not begin together.
            start_skill(static_cast<int>(i));
        }
    }
}

// Turns a skill row into action. The value columns change meaning with the type, so each case maps
// them to its own routine. Skills that set skill_ing hold the clocks until their routine clears
// it; volleys and the beam hold them through stun_timer instead.
void EnemyMonster::start_skill(int m_index) {
    const MonsterSkillInform s = my_skills[static_cast<std::size_t>(m_index)];
    auto* sound = SoundManager::Instance();
    if (_pM) _pM->skill_tally.count_use(s.type);
    switch (s.type) {
        case skill_type::AIMED_VOLLEY:
        case skill_type::RIGHT_VOLLEY:
        case skill_type::SWEEP_VOLLEY:
        case skill_type::WILD_VOLLEY:
        case skill_type::MUZZLE_VOLLEY:
            start_routine(
                fire_multiShot(s.type, s.value1, s.value2, s.dmg, s.fvalue2, s.value3, s.fvalue1, s.fvalue3));
            // Covers only the pauses between volleys: an interval of 0.5 with 3 volleys adds 1.5.
            // fire_multiShot adds the animation time itself, volley by volley.
            stun_timer += s.fvalue1 * static_cast<float>(s.value3);  // it stands for the volleys
            break;
        case skill_type::MARKED_CHARGE:
        case skill_type::CHARGE:
            skill_ing = true;
            if (auto* shock = shock_bullet_splash.get()) {
                // The shock wave takes its damage from value2, while the dash itself uses dmg,
                // passed to the routine below.
                shock->atk_dmg = s.value2;
                shock->skill_type = s.type;
            }
            // Set before the routine starts, since charge_attack reads it at its end to decide on
            // a repeat.
            charge_cnt = s.value3;
            charge_co = start_routine(charge_attack(m_index, s.fvalue1, s.fvalue2, s.fvalue3, s.dmg, s.type));
            break;
        case skill_type::BEAM:
            play_warning_sound();
            if (auto* anim = my_anim.get()) {
                anim->set_trigger("shot_beam");
                stun_timer += anim->current_state_length();
            }
            if (auto* beam = beam_bullet_splash.get()) {
                beam->atk_dmg = s.dmg;
                beam->skill_type = s.type;
            }
            break;
        case skill_type::THROW:
            // Here value2 is the splash damage and value3 the number of throws; in the volleys
            // value2 is the bullet count.
            start_routine(throw_bullet(s.value1, s.value2, s.dmg, s.fvalue2, s.value3));
            break;
        case skill_type::SPAWN:
            skill_ing = true;
            // value2 monsters appear in each of value3 waves, so 2 and 3 call six in all.
            start_routine(spawn_enemy(s.value1, s.value2, s.fvalue1, s.value3));
            break;
        case skill_type::JUMP:
            skill_ing = true;
            start_routine(jump_attack(s.dmg));
            break;
        case skill_type::HEAL_SELF:
            skill_ing = true;
            if (sound) sound->PlayFx(sound->fx_clips.boss_heal_sound);
            start_routine(my_heal(s.dmg, s.fvalue1));
            break;
        case skill_type::HEAL_OTHER:
            skill_ing = true;
            if (sound) sound->PlayFx(sound->fx_clips.monster_heal_sound);
            start_routine(other_heal(s.dmg, s.fvalue1, s.fvalue2));
            break;
        case skill_type::VACUUM:
            skill_ing = true;
            start_routine(vacuum_skill(s.fvalue1));
            break;
        case skill_type::INVINCIBLE:
            // Assigned, so a second use restarts the time and does not extend it. skill_ing stays
            // untouched, and the other skill clocks run on during the immunity.
            invincible_time = s.fvalue1;
            // Shown at once: the crowd pass would show it only a frame after the immunity began.
            if (auto* guard = invincible_effect_obj.get()) guard->set_active(true);
            break;
        default:
            break;
    }
}

// Gives 0 without an animator, so waits built on it shrink to their fixed part and the skills
// still run through.
float EnemyMonster::anim_length() const {
    const auto* anim = my_anim.get();
    return anim ? anim->current_state_length() : 0.0f;
}

void EnemyMonster::set_anim_trigger(std::string_view m_name) {
    if (auto* anim = my_anim.get()) anim->set_trigger(m_name);
}

void EnemyMonster::set_anim_bool(std::string_view m_name, bool m_value) {
    if (auto* anim = my_anim.get()) anim->set_bool(m_name, m_value);
}

// Calls companions wave by wave, with a fresh animation and stun for each. The pause m_fvalue1
// also follows the last wave, so skill_ing is released only after it.
engine::Routine EnemyMonster::spawn_enemy(int m_target_prefab, int m_spawn_cnt_at_once, float m_fvalue1,
                                          int m_spawn_cnt) {
    for (int s = 0; s < m_spawn_cnt; ++s) {
        set_anim_trigger("spawn_enemy");
        const float length = anim_length();
        stun_timer += length;
        co_await engine::wait_seconds(length + 0.05f);
        // A dead summoner calls no more companions (its field may already be won).
        if (die_flag) co_return;
        for (int k = 0; k < m_spawn_cnt_at_once && _es; ++k)
            _es->SpawnMonster(m_target_prefab, etc_tr, handle_as<EnemyMonster>());
        co_await engine::end_of_frame();
        co_await engine::wait_seconds(m_fvalue1);
    }
    skill_ing = false;
}

// The heal lands m_delay seconds after the animation is triggered, and the skill clocks resume
// only once it has been applied.
engine::Routine EnemyMonster::my_heal(int m_heal_amount, float m_delay) {
    set_anim_trigger("heal_skill");
    stun_timer += anim_length();
    co_await engine::wait_seconds(m_delay);
    my_heal_event(m_heal_amount);
    skill_ing = false;
}

// The target is looked up after the delay, so it is chosen by where the monsters stand then, not
// when the animation began. If nobody is found, the skill still ends and frees the clocks.
engine::Routine EnemyMonster::other_heal(int m_heal_amount, float m_delay, float m_range) {
    set_anim_trigger("heal_skill");
    stun_timer += anim_length();
    co_await engine::wait_seconds(m_delay);
    if (die_flag) co_return;
    EnemyMonster* target = _es ? _es->findHealMonster(transform().position(), m_range) : nullptr;
    if (target) target->my_heal_event(m_heal_amount);
    skill_ing = false;
}

engine::Routine EnemyMonster::vacuum_skill(float m_target_time) {
    play_warning_sound();
    set_anim_bool("vacuum", true);
    if (auto* area = etc2_tr.get()) area->set_active(true);
    slow_timer += m_target_time;
    co_await engine::wait_seconds(m_target_time);
    // The handle is resolved again after the wait, because the area object may have been removed
    // in the meantime.
    if (auto* area = etc2_tr.get()) area->set_active(false);
    set_anim_bool("vacuum", false);
    skill_ing = false;
}

// Switches off the areas and markers that skills may have left showing. It stops no routine:
// clearing charge_flag is what makes a waiting charge_attack give up when it resumes.
void EnemyMonster::skills_off() {
    set_splash_active(beam_bullet_splash, false);
    set_splash_active(shock_bullet_splash, false);
    if (auto* area = etc2_tr.get(); area && area->active_self()) area->set_active(false);
    if (auto* marker = target_pos_tr.get()) marker->set_active(false);
    target_pos_tr = {};
    charge_flag = false;
}

}  // namespace chipstorm
