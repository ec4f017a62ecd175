// The two crowd passes: every living monster once per late frame and once per
// physics step, in list order; the monster runs its own share of each step.

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "combat/enemy_monster.hpp"

namespace chipstorm {

namespace {

// Monsters lie all over the heap: while one steps, the walk asks for one some places ahead and
// for the object of a nearer one.
void prefetch_crowd(const std::vector<engine::Handle<EnemyMonster>>& m_list, std::size_t m_i) {
    if (m_i + 16 < m_list.size())
        if (const EnemyMonster* far = m_list[m_i + 16].get()) __builtin_prefetch(far);
    if (m_i + 8 < m_list.size())
        if (const EnemyMonster* near = m_list[m_i + 8].get()) __builtin_prefetch(&near->game_object());
}

}  // namespace

void EnemySpawner::crowd_late(float m_dt) {
    const MonsterTints tints{_pM->color_iced_monster, _pM->color_fired_monster, _pM->color_poisoned_monster};
    // Index loop: a monster's step may summon, which appends to the list.
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i) {
        prefetch_crowd(spawned_enemy, i);
        if (EnemyMonster* m = spawned_enemy[i].get(); m && !m->die_flag) m->crowd_late_step(m_dt, tints);
    }
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

void EnemySpawner::crowd_physics(float m_dt) {
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i) {
        prefetch_crowd(spawned_enemy, i);
        if (EnemyMonster* m = spawned_enemy[i].get(); m && !m->die_flag) m->crowd_physics_step(m_dt);
    }
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

}  // namespace chipstorm
