// The two crowd passes: every living monster once per late frame and once per
// physics step, in list order; the monster runs its own share of each step.

#include <cstdint>

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/core/game_object.hpp"

namespace chipstorm {

namespace {

// Monsters lie all over the heap and each step is short: the walks ask for the lines of the
// monster some places ahead while this one runs, so the misses overlap instead of queueing.
constexpr std::size_t fetch_ahead = 8;
constexpr std::uintptr_t cache_line = 64;

// Always inlined, as the two below: out of line, a function whose only effect is a prefetch
// reads as pure and its calls are dropped.
[[gnu::always_inline]] inline void fetch_lines(const void* m_at, std::size_t m_bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(m_at);
    for (std::uintptr_t line = begin & ~(cache_line - 1); line < begin + m_bytes; line += cache_line)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

// Each walk asks only for the lines its step reads: the line-fill buffers are few, and a
// fetch that finds them full waits like a miss.
[[gnu::always_inline]] inline void fetch_late(const EnemySpawner::CrowdSlot& m_slot) {
    if (!m_slot.monster) return;
    // Not the component's own line: the step takes its object from the slot.
    fetch_lines(m_slot.monster->crowd_hot_begin(), m_slot.monster->crowd_late_size());
    fetch_lines(m_slot.object, 2 * cache_line);  // the pose read and, when stale, its parts
    if (m_slot.skills) {
        fetch_lines(m_slot.skills, m_slot.skill_bytes);
        __builtin_prefetch(m_slot.skill_clocks);
    }
}

[[gnu::always_inline]] inline void fetch_physics(const EnemySpawner::CrowdSlot& m_slot) {
    if (!m_slot.monster) return;
    fetch_lines(m_slot.monster->crowd_hot_begin(), m_slot.monster->crowd_physics_size());
    // A move reads the body's world, Box2D body, type and slot, all past the component's own
    // first line; of the Box2D body only the pose at its front.
    if (m_slot.body)
        fetch_lines(static_cast<const char*>(m_slot.body) + cache_line,
                    sizeof(engine::Rigidbody2D) - cache_line);
    if (m_slot.b2_body) fetch_lines(m_slot.b2_body, 24);
    if (m_slot.body_life) __builtin_prefetch(m_slot.body_life);
}

}  // namespace

void EnemySpawner::list_monster(EnemyMonster& m_monster) {
    m_monster.crowd_slot = spawned_enemy.size();
    m_monster.crowd_owner.spawner = handle();
    crowd_.resize(spawned_enemy.size());
    CrowdSlot& slot = crowd_.emplace_back();
    slot.monster = &m_monster;
    slot.object = &m_monster.game_object();
    slot.skills = m_monster.my_skills.data();
    slot.skill_bytes = m_monster.my_skills.size() * sizeof(MonsterSkillInform);
    slot.skill_clocks = m_monster.skill_timers.data();
    slot.body_life = m_monster.rb.life().cell();
    if (const engine::Rigidbody2D* body = m_monster.rb.get()) {
        slot.body = body;
        slot.b2_body = body->body();
    }
    spawned_enemy.push_back(m_monster.handle_as<EnemyMonster>());
}

EnemyMonster* EnemySpawner::crowd_at(std::size_t m_i) const {
    if (m_i < crowd_.size() && crowd_[m_i].monster) return crowd_[m_i].monster;
    return spawned_enemy[m_i].get();
}

void EnemySpawner::crowd_late(float m_dt) {
    const MonsterTints tints{_pM->color_iced_monster, _pM->color_fired_monster, _pM->color_poisoned_monster};
    // Index loop: a monster's step may summon, which appends to the list.
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i) {
        if (i + fetch_ahead < crowd_.size()) fetch_late(crowd_[i + fetch_ahead]);
        if (i < crowd_.size() && crowd_[i].monster) {
            EnemyMonster* m = crowd_[i].monster;
            if (!m->die_flag) m->crowd_late_step(m_dt, tints, &crowd_[i].object->transform());
        } else if (EnemyMonster* m = crowd_at(i); m && !m->die_flag) {
            m->crowd_late_step(m_dt, tints);
        }
    }
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

void EnemySpawner::crowd_physics(float m_dt) {
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i) {
        if (i + fetch_ahead < crowd_.size()) fetch_physics(crowd_[i + fetch_ahead]);
        if (EnemyMonster* m = crowd_at(i); m && !m->die_flag) m->crowd_physics_step(m_dt);
    }
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

}  // namespace chipstorm
