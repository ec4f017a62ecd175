// Creating monsters: timetable packs, summons, split children; the list and its queries.

#include <algorithm>

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

namespace {

// A null answer stands for a negative index, one past the list's end or an empty handle, so
// callers test a single pointer. The result points into the list itself and holds only while that
// vector is not resized.
const ObjHandle* template_at(const std::vector<ObjHandle>& m_list, int m_index) {
    if (m_index < 0 || m_index >= static_cast<int>(m_list.size()) || !m_list[m_index]) return nullptr;
    return &m_list[m_index];
}

// Hit points in percent of a monster that may be healed from m_pos within m_range; 100 when it may not.
// A dying monster keeps its body for its death animation but has left the crowd.
float heal_share(const EnemyMonster& m_monster, engine::Vec3 m_pos, float m_range) {
    // The max_hp test also keeps the division below from zero. findHealMonster starts its best at
    // 100 and takes only lower shares, so 100 means "do not pick". A monster with 30 of 120 hit
    // points gives 25.
    if (m_monster.max_hp <= 0 || m_monster.die_flag || m_monster.destroy_pending()) return 100.0f;
    const engine::Vec3 p = m_monster.transform().position();
    const float dx = p.x - m_pos.x;
    const float dy = p.y - m_pos.y;
    // Compared in squares, with the edge itself out of range: at range 5, offsets 3 and 4 give 25
    // >= 25 and return 100. The distance runs to the monster's position, not to its collider.
    if (dx * dx + dy * dy >= m_range * m_range) return 100.0f;
    return static_cast<float>(m_monster.current_hp) / static_cast<float>(m_monster.max_hp) * 100.0f;
}

}  // namespace

// Returns null when the clone carries no EnemyMonster, so callers test the result before touching
// it. The two flags go through to InitMonster unchanged.
EnemyMonster* EnemySpawner::create_monster(const ObjHandle& m_template, const MonsterInform& m_info,
                                           engine::Vec3 m_pos, bool m_boss_flag, bool m_spawn_flag) {
    engine::GameObject& obj = scene().instantiate(*m_template, &game_object());
    obj.transform().set_position(m_pos);
    obj.transform().set_rotation(transform().rotation());
    obj.set_active(true);
    auto* monster = obj.get_component<EnemyMonster>();
    if (!monster) {
        engine::log_error("monster template without EnemyMonster: " + obj.name());
        // The clone is already active in the scene here, so it is destroyed instead of being left
        // as an unlisted child.
        scene().destroy(obj);
        return nullptr;
    }
    monster->InitMonster(m_info, this, robot(), m_boss_flag, m_spawn_flag);
    // Comes after InitMonster because list_monster notes where the skill and timer vectors lie,
    // and how long the skill list is, at this moment.
    list_monster(*monster);
    return monster;
}

// Ids from 1000 up pick a boss at id - 1000, so 1020 takes entry 20 of both bossPrefab and the
// boss records. Both lists must reach the index, else the error is logged and nothing spawns.
void EnemySpawner::create_pack_monster(int m_monster_id) {
    if (m_monster_id >= 1000) {
        const int b = m_monster_id - 1000;
        const ObjHandle* tpl = template_at(bossPrefab, b);
        if (!tpl || b >= static_cast<int>(_dM->bossInformData.monsters.size())) {
            engine::log_error("no boss template " + std::to_string(b));
            return;
        }
        const MonsterInform& info = _dM->bossInformData.monsters[b];
        // The chapter kind doubles as the boss flag: in a normal chapter the monster is flagged
        // and registered through setBoss, elsewhere it is created unflagged and not registered
        // here.
        const bool normal = is_normal_chapter();
        EnemyMonster* boss = create_monster(*tpl, info, get_monster_spawn_point(), normal, false);
        if (!boss) return;
        if (normal) {
            _pM->setBoss(boss->handle_as<EnemyMonster>());
        } else if (m_monster_id == 1020 || m_monster_id == 1009) {
            boss->flower_state = false;
            if (auto* anim = boss->my_anim.get()) anim->set_bool("move", true);
        }
        return;
    }
    const ObjHandle* tpl = template_at(enemyPrefab, m_monster_id);
    // A negative id has already failed in template_at, so only the upper bound of the records is
    // left to check.
    if (!tpl || m_monster_id >= static_cast<int>(_dM->monsterInformData.monsters.size())) {
        engine::log_error("no monster template " + std::to_string(m_monster_id));
        return;
    }
    create_monster(*tpl, _dM->monsterInformData.monsters[m_monster_id], get_monster_spawn_point(), false,
                   false);
}

// Only starts the routine, which waits for the next frame before it creates anything; the caller
// must not expect the monster in the list on return.
void EnemySpawner::SpawnMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr,
                                engine::Handle<EnemyMonster> m_spawner) {
    start_routine(summon_routine(m_spawn_monster, std::move(spawn_pos_ptr), std::move(m_spawner)));
}

// 998 makes boss 29 with the summoner's hit points, 999 a drawn boss at half its record's hit
// points, and other values index enemyPrefab. Monsters made here carry the spawn flag and not the
// boss flag.
engine::Routine EnemySpawner::summon_routine(int m_spawn_monster, ObjHandle m_spawn_pos,
                                             engine::Handle<EnemyMonster> m_spawner) {
    // Placed, refused or cut short by the end of the battle, it is no longer on its way.
    struct Pending {
        // Refers to pending_summons itself, so the destructor counts down on each co_return below.
        // The spawner must outlive the routine for that write to be valid.
        int& count;
        explicit Pending(int& m_count) : count(m_count) { count += 1; }
        ~Pending() { count -= 1; }
    } pending(pending_summons);
    co_await engine::next_frame();
    if (!robot()) co_return;
    const engine::Vec3 at = m_spawn_pos ? m_spawn_pos->transform().position() : get_monster_spawn_point();
    EnemyMonster* made = nullptr;
    if (m_spawn_monster == 998) {
        EnemyMonster* summoner = m_spawner.get();
        const ObjHandle* tpl = template_at(bossPrefab, 29);
        // The summoner is looked up after the wait; if it has gone by then there are no hit points
        // to copy and nothing spawns.
        if (!summoner || !tpl || _dM->bossInformData.monsters.size() <= 29) co_return;
        made = create_monster(*tpl, _dM->bossInformData.monsters[29], at, false, true);
        if (made) {
            // Only current_hp is taken over, max_hp stays as create_monster left it. refreshHP has
            // to follow the change to work from the new value.
            made->current_hp = summoner->current_hp;
            made->refreshHP();
        }
    } else if (m_spawn_monster == 999) {
        const int b = engine::random().range(10, 18);
        const ObjHandle* tpl = template_at(bossPrefab, b);
        if (!tpl || static_cast<int>(_dM->bossInformData.monsters.size()) <= b) co_return;
        const MonsterInform& info = _dM->bossInformData.monsters[b];
        made = create_monster(*tpl, info, at, false, true);
        if (made) {
            // The cast drops the fraction: a record of 301 gives 150. max_hp is lowered together
            // with current_hp, so the monster counts as full and heal_share answers 100 instead of
            // 50.
            made->max_hp = static_cast<int>(0.5f * static_cast<float>(info.hp));
            made->current_hp = made->max_hp;
            made->refreshHP();
        }
    } else {
        const ObjHandle* tpl = template_at(enemyPrefab, m_spawn_monster);
        if (!tpl || static_cast<int>(_dM->monsterInformData.monsters.size()) <= m_spawn_monster) co_return;
        made = create_monster(*tpl, _dM->monsterInformData.monsters[m_spawn_monster], at, false, true);
        if (made) made->refreshHP();
    }
}

void EnemySpawner::SpawnDevideMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr) {
    start_routine(devide_routine(m_spawn_monster, std::move(spawn_pos_ptr)));
}

// Makes one monster of the given id at each child of m_spawn_pos, one per frame. tpl points into
// enemyPrefab across the waits, so that list must not change while a split is running.
engine::Routine EnemySpawner::devide_routine(int m_spawn_monster, ObjHandle m_spawn_pos) {
    co_await engine::next_frame();
    const ObjHandle* tpl = template_at(enemyPrefab, m_spawn_monster);
    if (!tpl || static_cast<int>(_dM->monsterInformData.monsters.size()) <= m_spawn_monster) co_return;
    // The handle and the child count are read again each turn, since the parent object may go
    // during a wait; that ends the loop early.
    for (std::size_t i = 0; m_spawn_pos && i < m_spawn_pos->child_count(); ++i) {
        // Without a robot this child's turn passes with no monster, but the loop goes on to the
        // next child.
        if (robot()) {
            create_monster(*tpl, _dM->monsterInformData.monsters[m_spawn_monster],
                           m_spawn_pos->child(i).transform().position(), false, false);
        }
        co_await engine::next_frame();
    }
}

// Tries the monster's own crowd_slot first and checks that the entry still names it. A monster
// that is not listed leaves the lists and the gap count untouched, so a repeated call does not
// count one death twice.
void EnemySpawner::remove_spawned_enemy(const EnemyMonster& m_monster) {
    std::size_t i = m_monster.crowd_slot;
    if (i >= spawned_enemy.size() || spawned_enemy[i].get() != &m_monster) {
        // Put in the list by other hands: look for it.
        auto it = std::find_if(spawned_enemy.begin(), spawned_enemy.end(),
                               [&](const engine::Handle<EnemyMonster>& h) { return h.get() == &m_monster; });
        if (it == spawned_enemy.end()) return;
        i = static_cast<std::size_t>(it - spawned_enemy.begin());
    }
    // A gap, not an erase: a death costs the same in any crowd, and the order stays.
    spawned_enemy[i].reset();
    if (i < crowd_.size() && crowd_[i].monster) {
        crowd_[i].monster->crowd_slot = EnemyMonster::no_crowd_slot;
        crowd_[i] = {};
    }
    // Half the list as gaps triggers the closing: of ten entries, the fifth gap gives 5 * 2 >= 10.
    ++crowd_gaps_;
    // An empty field reads as empty at once; a walk by index keeps its gaps until it ends.
    if (crowd_gaps_ == spawned_enemy.size() || (!crowd_walk_ && crowd_gaps_ * 2 >= spawned_enemy.size()))
        close_crowd_gaps();
}

// Packs spawned_enemy and crowd_ in step, so that one index keeps naming the same monster in both,
// and rewrites crowd_slot to match. From A, gap, B, C, B moves to 1 and C to 2, and both lists
// shrink to 3.
void EnemySpawner::close_crowd_gaps() {
    // crowd_ can be shorter when entries were listed by other hands; the copy below needs a slot
    // at each index.
    crowd_.resize(spawned_enemy.size());
    std::size_t out = 0;
    for (std::size_t i = 0; i < spawned_enemy.size(); ++i) {
        EnemyMonster* m = spawned_enemy[i].get();
        if (!m) continue;
        m->crowd_slot = out;
        // An entry already in its place is skipped, as moving a handle onto itself could empty it.
        if (i != out) {
            spawned_enemy[out] = std::move(spawned_enemy[i]);
            crowd_[out] = crowd_[i];
        }
        ++out;
    }
    spawned_enemy.resize(out);
    crowd_.resize(out);
    crowd_gaps_ = 0;
}

// Gives the monster with the lowest share of hit points in range, or null when none is below 100.
EnemyMonster* EnemySpawner::findHealMonster(engine::Vec3 healer_position, float healer_range) {
    auto& world = engine::PhysicsWorld::of(scene());
    world.overlap_circle({healer_position.x, healer_position.y}, healer_range,
                         engine::layer_bit(layer_monster), found_);
    EnemyMonster* best = nullptr;
    float best_per = 100.0f;
    bool tied = false;
    for (engine::Collider2D* c : found_) {
        auto* m = c->game_object().get_component_in_parent<EnemyMonster>();
        const float per = m ? heal_share(*m, healer_position, healer_range) : 100.0f;
        if (per < best_per) {
            best_per = per;
            best = m;
            tied = false;
        } else if (m != best && per == best_per && best) {
            // Another collider of the current best is no tie, hence the comparison with best
            // above. A later, lower share clears the mark: 40, 40, 25 ends untied with 25.
            tied = true;
        }
    }
    if (!tied) return best;
    // The query's order is not spawn order: a tie goes to the earliest spawned. Ties are
    // rare, and so is this walk over the list.
    for (auto& h : spawned_enemy)
        if (EnemyMonster* m = h.get(); m && heal_share(*m, healer_position, healer_range) == best_per)
            return m;
    return best;
}

// Monsters hold their own robot handle in player1_tr, so after a revival the current robot has to
// be handed to each listed one.
void EnemySpawner::reviveSpawner() {
    for (auto& h : spawned_enemy)
        if (EnemyMonster* m = h.get()) m->player1_tr = robot();
    refresh_wave_ui();
}

void EnemySpawner::clearSpawner() {
    for (auto& h : spawned_enemy) {
        if (EnemyMonster* m = h.get()) {
            // The lists are emptied below, so a kept index could later point at another monster's
            // entry.
            m->crowd_slot = EnemyMonster::no_crowd_slot;
            scene().destroy(m->game_object());
        }
    }
    spawned_enemy.clear();
    crowd_.clear();
    crowd_gaps_ = 0;
    // Catches children that have left the list, such as monsters still in their death animation.
    // The index walk counts on destroy leaving children attached for now; detaching at once would
    // make it skip every second one.
    for (std::size_t i = 0; i < game_object().child_count(); ++i) scene().destroy(game_object().child(i));
}

// Waiting summons and splits are cut off along with the timetable, while monsters already placed
// stay. A stopped routine runs no further statements, so spawning_flag is lowered here.
void EnemySpawner::end_spawner() {
    stop_all_routines();
    spawning_flag = false;
}

}  // namespace chipstorm
