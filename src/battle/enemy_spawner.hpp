#pragma once
// The wave spawner: runs the chapter's timetable, places monsters away from the
// robot, spawns summoned and split monsters, keeps the living crowd and drives
// it in two passes (late frame and physics step). It also keeps the wave
// read-out and saves the run snapshot at wave starts.

#include <string>
#include <vector>

#include "combat/battle_context.hpp"
#include "data/data_manager.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace engine {
class Collider2D;
}

namespace chipstorm {

class PlayManager;

class EnemySpawner : public engine::ComponentOf<EnemySpawner>, public CrowdContext {
public:
    PlayManager* _pM = nullptr;
    DataManager* _dM = nullptr;
    engine::Handle<engine::SpriteRenderer> enemy_spawn_area_spr;
    std::vector<ObjHandle> enemyPrefab;  // by monster id
    std::vector<ObjHandle> bossPrefab;   // by boss id (monster id - 1000)
    engine::Handle<engine::Image> wave_front_img;
    engine::Handle<engine::Text> wave_text;

    int current_wave = 0;
    float elapsed_timer = 0;
    engine::Vec3 top_left_pos;
    engine::Vec3 bot_right_pos;

    void initSpawner(int m_target_wave);
    void reviveSpawner();
    void clearSpawner();
    // Ends every running timetable routine; called when the battle is left.
    void end_spawner();

    // CrowdContext.
    BattleContext* battle_context() override;
    void remove_spawned_enemy(const EnemyMonster& m_monster) override;
    EnemyMonster* findHealMonster(engine::Vec3 healer_position, float healer_range) override;
    void SpawnMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr,
                      engine::Handle<EnemyMonster> m_spawner) override;
    void SpawnDevideMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr) override;
    engine::Vec3 get_monster_spawn_point() override;
    engine::Vec3 get_event_box_spawn_point();

    void refresh_wave_ui();
    void refresh_wave_img();
    // Corners from the spawn-area sprite; also done at start.
    void set_spawn_area(engine::Vec2 m_centre, engine::Vec2 m_half_size);

    // The monsters this spawner listed, by their index in spawned_enemy: the walks take the
    // monster from here instead of checking its handle. An entry is cleared when the monster
    // leaves the list (death, removal, its destruction), so a set one is alive, and so is its
    // object (a component never changes objects). The other pointers only name lines the walks
    // ask the memory for ahead of the monster's turn; they are never read through, so one gone
    // stale (a part made again) costs a wasted fetch.
    struct CrowdSlot {
        EnemyMonster* monster = nullptr;
        const engine::GameObject* object = nullptr;
        const void* skills = nullptr;
        std::size_t skill_bytes = 0;
        const void* skill_clocks = nullptr;
        const void* body = nullptr;
        const void* b2_body = nullptr;
        const void* body_life = nullptr;  // the cell the body's handle checks
    };

    void start() override;
    void late_update() override;
    void fixed_update() override;
    void visit_refs(engine::RefVisitor& v) override;

private:
    engine::Routine SpawnWave(int m_target_wave);
    engine::Routine SpawnMonster(MonsterPack m_pack, bool m_last_flag);
    engine::Routine summon_routine(int m_spawn_monster, ObjHandle m_spawn_pos,
                                   engine::Handle<EnemyMonster> m_spawner);
    engine::Routine devide_routine(int m_spawn_monster, ObjHandle m_spawn_pos);

    // Creates one monster from its template and record under this node.
    EnemyMonster* create_monster(const ObjHandle& m_template, const MonsterInform& m_info, engine::Vec3 m_pos,
                                 bool m_boss_flag, bool m_spawn_flag);
    void create_pack_monster(int m_monster_id);
    void wave_clock(float m_dt);
    void crowd_late(float m_dt);
    void crowd_physics(float m_dt);
    const chapterInform& chapter() const;
    bool is_normal_chapter() const;
    ObjHandle robot() const;

    // Drops the dead entries of spawned_enemy, keeping the order of the rest.
    void close_crowd_gaps();

    void list_monster(EnemyMonster& m_monster);
    // The monster at m_i: from its slot, else (a gap, or listed by other hands) from its handle.
    EnemyMonster* crowd_at(std::size_t m_i) const;
    std::vector<CrowdSlot> crowd_;

    std::vector<engine::Collider2D*> found_;  // query scratch, reused
    std::size_t crowd_gaps_ = 0;              // entries of spawned_enemy emptied by deaths
    bool crowd_walk_ = false;                 // a crowd pass walks spawned_enemy by index
};

}  // namespace chipstorm
