/*
 * Sets a monster up from its table row and carries it through hits, heals and burns to its death.
 * InitMonster comes first, because it links the battle context that the damage path needs. A hit
 * goes through dmg_event, which applies stun, defence and status text, refreshes the bar and hands
 * over to die_event once health is used up. die_event takes the monster out of the fight step by
 * step and ends with the check whether the field is won. die_flag is shared by these paths and
 * keeps a corpse from dying twice or being healed.
 */
#include "combat/enemy_monster.hpp"

#include <algorithm>
#include <string>

#include "combat/bullet_splash_e.hpp"
#include "combat/colliders.hpp"
#include "data/player_data.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/combat_text.hpp"
#include "presentation/accessibility_settings.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

constexpr float monster_hit_stun = 0.097f;
constexpr float boss_hit_stun = 0.012f;
constexpr int max_dmg = 999999;

}  // namespace

EnemyMonster::~EnemyMonster() {
    // Covers a monster destroyed while it still holds a place in the crowd.
    if (crowd_slot != no_crowd_slot && crowd_owner.spawner && _es) _es->remove_spawned_enemy(*this);
}

// The animator may sit on the sprite's child, where its events reach only that object's
// receivers: the monster asks for its own (beam and shock-wave areas, the laser sound).
void EnemyMonster::hook_animation_events() {
    engine::Animator* anim = my_anim.get();
    // Handlers are added only once, however often the monster is set up. An animator on the
    // monster's own object reaches it already, and hooking it would deliver each event twice.
    if (anim_events_hooked || !anim || &anim->game_object() == &game_object()) return;
    anim_events_hooked = true;
    for (const char* name : {"beam_on", "beam_off", "shock_on", "shock_off", "play_laser_sound"}) {
        // The handler keeps a handle instead of this, so an event that arrives after the monster
        // is gone does nothing.
        anim->add_event_handler(
            name, [self = handle_as<EnemyMonster>(), name](const engine::AnimationEventArg& m_arg) {
                if (auto* m = self.get()) m->on_animation_event(name, m_arg);
            });
    }
}

// Starts the monster at full health from a copy of its row. The speed varies by up to 0.5 either
// way, so two monsters of the same row can differ.
void EnemyMonster::InitMonster(const MonsterInform& m_target, CrowdContext* m_es, ObjHandle m_player1_tr,
                               bool m_boss_flag, bool m_spawn_flag) {
    my_monster_inform = m_target;
    crowd_row_ = {m_target.type, m_target.id, m_target.bullet_interval, m_target.bullet_range};
    current_hp = max_hp = m_target.hp;
    spawned_flag = m_spawn_flag;
    _es = m_es;
    _pM = m_es ? m_es->battle_context() : nullptr;
    player1_tr = m_player1_tr;
    move_speed = m_target.move_speed + engine::random().range(-0.5f, 0.5f);
    hp_fill_scale = {max_hp > 0 ? static_cast<float>(current_hp) / static_cast<float>(max_hp) : 0.0f, 1, 1};
    if (auto* fill = hp_fill_tr.get()) fill->transform().set_local_scale(hp_fill_scale);
    boss_flag = m_boss_flag;

    dmg_stun_amount = is_boss_row() ? boss_hit_stun : monster_hit_stun;
    // Must follow the line above, since it overrides the stun for super armour whether or not the
    // row is a boss.
    if (m_target.type == MONSTER_TYPE::SUPER_ARMOR) dmg_stun_amount = 0;

    load_skills(m_target);
    // Sized from my_skills, so the skills have to be loaded first: one timer per skill, starting
    // at zero.
    skill_timers.assign(my_skills.size(), 0.0f);
    hook_animation_events();
    body_facing_ = Facing::unknown;  // the body may be another one now

    // Bosses aim dead on; id 1000 itself still scatters.
    if (m_target.id > first_boss_id) {
        zero_point = {0, 0, 0};
    } else {
        const float x = engine::random().range(-1.5f, 1.5f);
        const float y = engine::random().range(-1.5f, 1.5f);
        zero_point = {x, y, 0};
    }

    if (m_target.type == MONSTER_TYPE::FLOWER) {
        flower_state = true;
        show_hp_bar(false);
    }
    for (auto& splash : robeam_bullet_splash) {
        if (auto* s = splash.get()) {
            s->atk_dmg = m_target.bullet_dmg;
            s->_pM = _pM;
        }
    }
    // These two areas get only the battle here; unlike the robeam areas, their damage is not set
    // in this method.
    for (auto* s : {beam_bullet_splash.get(), shock_bullet_splash.get()}) {
        if (s) s->_pM = _pM;
    }
}

int EnemyMonster::dmg_event(int m_damage, bool m_critical_flag, bool m_head_shot, float m_slow_time,
                            float m_stun_time, int dot_flag) {
    // Nothing happens without a battle, while it is paused or once the robot is dead.
    if (!_pM || _pM->pause_flag || _pM->player1_current_hp() <= 0) return 0;
    // Stun is applied before the invincibility test, so an invincible monster can still be
    // stunned, but a charging one cannot. The longer stun wins; they do not add up.
    if (!charge_flag) stun_timer = std::max(stun_timer, dmg_stun_amount + m_stun_time);
    if (invincible_time > 0) return 0;

    int d = static_cast<int>(my_monster_inform.def);
    // The reduction applies only to the monster flagged as nearest, and is truncated: defence 50
    // with a reduction of 0.15 loses 7 and leaves 43.
    if (nearest_flag) d = std::max(d - static_cast<int>(_pM->target_def_reduce() * static_cast<float>(d)), 0);
    // A hit takes at least 1, however high the defence: against 43, a hit of 100 takes 57 and a
    // hit of 30 takes 1.
    const int dmg = std::clamp(m_damage - d, 1, max_dmg);
    current_hp -= dmg;

    const int id = my_monster_inform.id;
    if (boss_flag) {
        show_hp_bar(false);  // the battle's boss bar shows it
    } else {
        // A shorter slow never cuts a longer one short, and ids above 999 are not slowed by hits.
        if (m_slow_time > 0 && id <= 999 && slow_timer < m_slow_time) slow_timer = m_slow_time;
        if (my_monster_inform.type != MONSTER_TYPE::SUPER_ARMOR && id < first_boss_id) {
            if (auto* anim = my_anim.get()) anim->set_trigger("dmg");
        }
        show_hp_bar(true);
    }
    if (my_monster_inform.type == MONSTER_TYPE::FLOWER) show_hp_bar(true);

    const PlayerData* rec = record();
    const bool status_on = rec && rec->statusOn;
    // A headshot empties the health whatever the damage was, but only below the boss ids. It
    // replaces the damage number and the big-hit sound.
    if (m_head_shot && id < first_boss_id) {
        current_hp = 0;
        if (status_on) show_text("HEADSHOT!", "critical-enemy");
    } else {
        if (status_on) {
            const std::string text = std::to_string(dmg);
            // A critical hit takes its style before the burn and poison flags are looked at.
            if (m_critical_flag) {
                show_text(text, "critical-enemy");
            } else if (dot_flag == 0) {
                show_text(text, "enemy-damage");
            } else if (dot_flag == 1) {
                show_text(text, "fire-damage");
            } else if (dot_flag == 2) {
                show_text(text, "default");
            }
        }
        if (dmg >= big_hit_dmg) {
            if (auto* sound = SoundManager::Instance()) sound->PlayFx2(sound->fx_clips.monster_hit_01);
        }
    }

    refreshHP();
    start_routine(SwitchColor());

    if (current_hp <= 0) {
        // A corpse can still be hit. The flag keeps die_event from running again, which would
        // report the death twice.
        if (die_flag) {
            show_hp_bar(false);
        } else {
            die_event();
        }
    }
    if (die_flag) show_hp_bar(false);
    return dmg - std::min(current_hp, 0);
}

// The order counts: die_flag goes up first, the crowd entry is removed before field_clear_check
// looks at the crowd, and the component is disabled last.
void EnemyMonster::die_event() {
    die_flag = true;
    if (auto* anim = my_anim.get()) anim->set_bool("alive", false);
    _pM->monster_die(my_monster_inform, transform().position(), boss_flag, spawned_flag);
    show_hp_bar(false);
    // The object stays in the scene for a while, so its shapes must stop blocking and being hit
    // now.
    set_colliders_enabled(game_object(), false);
    if (auto* body = rb.get()) body->set_velocity({0, 0});

    if (my_monster_inform.type == MONSTER_TYPE::SUITSIDE_BOMB && etc_tr) {
        start_routine(delay_on_explosion_area(0.1f));
    }
    if (my_monster_inform.type == MONSTER_TYPE::DEVIDER && etc_tr) {
        invoke([this] { delay_spawn_devide_monster(); }, 0.1f);
    }
    for (auto& splash : robeam_bullet_splash) set_splash_active(splash, false);
    skills_off();
    if (_es) _es->remove_spawned_enemy(*this);

    if (boss_flag) {
        if (auto* sound = SoundManager::Instance()) {
            sound->PlayFx3(my_monster_inform.id == last_boss_id ? sound->fx_clips.last_boss_die
                                                                : sound->fx_clips.normal_boss_die);
        }
        auto& bosses = _pM->boss_obj;
        // Only when the last boss leaves the list is the boss fight reported as over, so with two
        // bosses the first death does not end it.
        std::erase_if(bosses, [this](const engine::Handle<EnemyMonster>& b) { return b.get() == this; });
        if (bosses.empty()) _pM->boss_die();
    } else {
        // The delay leaves the body in place for two seconds. A boss is not scheduled for removal
        // here.
        scene().destroy(game_object(), 2.0f);
    }

    if (_pM->player_data().tut_state == 0) _pM->tutorial_OnClick(8);
    field_clear_check();
    set_enabled(false);
}

void EnemyMonster::field_clear_check() {
    if (!_pM) return;
    // Summons on their way count: their summoner's death does not win the field yet.
    const bool field_empty =
        _es && !_es->spawning_flag && _es->spawned_enemy.empty() && _es->pending_summons == 0;
    if (_pM->boss_chalenge_flag) {
        if (field_empty) _pM->bc_clear();
    } else if (_pM->player_data().epic_flag && field_empty) {
        _pM->epic_clear();
    }
}

engine::Routine EnemyMonster::dmg_event_co(int m_damage, bool m_critical_flag, bool m_head_shot,
                                           float m_slow_time, float m_stun_time, int dot_flag) {
    // The hit lands after the rest of the frame's work, by which time the monster may already have
    // died from another hit.
    co_await engine::end_of_frame();
    const int landed = dmg_event(m_damage, m_critical_flag, m_head_shot, m_slow_time, m_stun_time, dot_flag);
    // Burns come from the robot's flame cone; the run's tally counts them there.
    if (dot_flag == 1 && _pM) _pM->add_dealt(CHIPSET_TYPE::FLAME_THROWER, landed);
}

// The newest burn replaces damage and remaining time, even a stronger or longer one. A running
// burn keeps its tick timer, so renewing it does not add an extra tick.
void EnemyMonster::set_fire_dmg(int m_dmg, float m_time) {
    fire_dmg = m_dmg;
    if (fire_timer <= 0) fire_c_timer = 1;  // a fresh burn ticks at once
    fire_timer = m_time;
}

void EnemyMonster::set_poison_dmg(int m_dmg, float m_time) {
    poison_dmg = m_dmg;
    if (poison_timer <= 0) poison_c_timer = 1;
    poison_timer = m_time;
}

// Keeps the longer time instead of adding, despite the parameter's name: 0.5 left and 0.3 given
// stays 0.5.
void EnemyMonster::add_stun_time(float add_amount) {
    stun_timer = std::max(stun_timer, add_amount);
}

// Keeps the longer slow too, but without the id limit that dmg_event applies.
void EnemyMonster::add_slow_time(float add_amount) {
    slow_timer = std::max(slow_timer, add_amount);
}

void EnemyMonster::clear_monster() {
    dmg_event(current_hp, true, false, 0, 0, 0);
}

void EnemyMonster::my_heal_event(int m_heal_amount) {
    // A heal that was on its way when the monster died must not raise the corpse
    // (a dead boss stays on the field and still drives the boss bar).
    if (die_flag) return;
    int healed = m_heal_amount;
    current_hp += m_heal_amount;
    if (current_hp > max_hp) {
        // The text shows only what was really restored: at 90 of 100, a heal of 25 overshoots by
        // 15 and shows 10.
        healed -= current_hp - max_hp;
        current_hp = max_hp;
    }
    const PlayerData* rec = record();
    if (rec && rec->statusOn) show_text(std::to_string(healed), "heal");
    if (auto* group = _pM ? _pM->e_healing_effect_group_tr.get() : nullptr) {
        // Borrows the first idle effect of the group; when all are playing, the heal goes without
        // one.
        for (std::size_t i = 0; i < group->child_count(); ++i) {
            engine::GameObject& effect = group->child(i);
            if (effect.active_self()) continue;
            effect.transform().set_position(transform().position());
            effect.set_active(true);
            break;
        }
    }
    refreshHP();
}

void EnemyMonster::refreshHP() {
    // A boss has its health drawn by the battle's bar, so its own fill is left alone.
    if (boss_flag) {
        if (_pM) _pM->boss_refreshHP();
        return;
    }
    hp_fill_scale.x = max_hp > 0 ? static_cast<float>(current_hp) / static_cast<float>(max_hp) : 0.0f;
    if (auto* fill = hp_fill_tr.get()) fill->transform().set_local_scale(hp_fill_scale);
}

engine::Routine EnemyMonster::SwitchColor() {
    const auto* settings = scene().service<AccessibilitySettings>();
    if (auto* sprite = my_sprite_r.get())
        sprite->set_color(flash_color(settings, {1.0f, 0.0f, 0.0f, 1.0f}, d_color));
    // Real time, so the flash ends even while battle time stands still. The sprite is looked up
    // again afterwards because it may have gone during the wait.
    co_await engine::wait_real_seconds(0.1f);
    if (auto* sprite = my_sprite_r.get()) sprite->set_color(d_color);
}

const PlayerData* EnemyMonster::record() const {
    return _pM ? &_pM->player_data() : nullptr;
}

// The bar's root is the grandparent of the fill, so that nesting must be kept; a missing level
// gives null and show_hp_bar then does nothing.
engine::GameObject* EnemyMonster::hp_bar() const {
    auto* fill = hp_fill_tr.get();
    auto* parent = fill ? fill->parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

void EnemyMonster::show_hp_bar(bool m_show) {
    if (auto* bar = hp_bar(); bar && bar->active_self() != m_show) bar->set_active(m_show);
}

void EnemyMonster::show_text(std::string_view m_text, std::string_view m_style) {
    if (auto* texts = scene().system<engine::CombatText>())
        texts->spawn(m_text, transform().position(), m_style);
}

void EnemyMonster::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("player1_tr", player1_tr);
    m_visitor("target_pos_tr", target_pos_tr);
    m_visitor("p1_targeting_tr", p1_targeting_tr);
    m_visitor("my_anim", my_anim);
    m_visitor("my_sprite_r", my_sprite_r);
    m_visitor("rb", rb);
    m_visitor("hp_fill_tr", hp_fill_tr);
    m_visitor("bullet_fire_tr", bullet_fire_tr);
    m_visitor("etc_tr", etc_tr);
    m_visitor("etc2_tr", etc2_tr);
    m_visitor("beam_bullet_splash", beam_bullet_splash);
    m_visitor("shock_bullet_splash", shock_bullet_splash);
    m_visitor("robeam_bullet_splash", robeam_bullet_splash);
    m_visitor("invincible_effect_obj", invincible_effect_obj);
}

}  // namespace chipstorm
