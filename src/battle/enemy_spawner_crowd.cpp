// The two crowd passes: every living monster once per late frame and once per
// physics step, in list order; the monster runs its own share of each step.

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "combat/enemy_monster.hpp"

namespace chipstorm {

void EnemySpawner::crowd_late(float m_dt) {
    const MonsterTints tints{_pM->color_iced_monster, _pM->color_fired_monster, _pM->color_poisoned_monster};
    // Index loop: a monster's step may summon, which appends to the list.
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i)
        if (EnemyMonster* m = spawned_enemy[i].get(); m && !m->die_flag) m->crowd_late_step(m_dt, tints);
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

void EnemySpawner::crowd_physics(float m_dt) {
    crowd_walk_ = true;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i)
        if (EnemyMonster* m = spawned_enemy[i].get(); m && !m->die_flag) m->crowd_physics_step(m_dt);
    crowd_walk_ = false;
    if (crowd_gaps_ * 2 >= spawned_enemy.size() && crowd_gaps_ > 0) close_crowd_gaps();
}

}  // namespace chipstorm
