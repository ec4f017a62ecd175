#pragma once
// What the combatants may ask of the battle: the battle manager's kill hook,
// pools, bars and run flags (BattleContext) and the spawner's crowd
// (CrowdContext). The battle layer implements both; combat code only sees
// these, so the robot and the monsters never include battle headers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "combat/skill_tally.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace chipstorm {

class CrowdContext;
class DataManager;
class EnemyMonster;
class Player1;
struct MonsterInform;
struct MonsterSkillInformData;
struct PlayerData;

using ObjHandle = engine::Handle<engine::GameObject>;

// Scene nodes the chipset weapons place their objects in (any may be none).
struct WeaponScene {
    ObjHandle bombarding_group_tr;                  // bombardment blasts, first child carries the area
    ObjHandle turret_ptr;                           // parent of placed turrets
    std::vector<ObjHandle> turretPrefabs;           // by turret type - 20
    ObjHandle sniper_trail_group;                   // pooled sniper trails; child 0 is the template
    std::vector<ObjHandle> turret_progress_images;  // cool-down gauges (Images)
    ObjHandle shiled_remain_sec_text;               // a Text
    ObjHandle view_camera;                          // the object with the world camera
};

class BattleContext {
public:
    virtual ~BattleContext() = default;

    // Run state, read by the combatants and owned by the battle manager.
    bool pause_flag = false;
    bool play_flag = false;
    bool clear_flag = false;
    bool boss_chalenge_flag = false;
    // Registered bosses of a normal chapter; a dying boss removes itself.
    std::vector<engine::Handle<EnemyMonster>> boss_obj;
    // Monster skills of this battle: uses and damage to the robot per skill type.
    SkillTally skill_tally;

    // Scene nodes the combatants use directly (may be none).
    ObjHandle dmg_red_panel;
    ObjHandle healing_effect_group_tr;
    ObjHandle e_healing_effect_group_tr;
    ObjHandle box_opened_ptr;

    // The live record and the skill table, read through the battle each time (never kept).
    virtual const PlayerData& player_data() const = 0;
    virtual const MonsterSkillInformData& monster_skill_table() const = 0;

    // Kill hook, level and bars.
    virtual void monster_die(const MonsterInform& m_target_monster_i, engine::Vec3 monster_pos,
                             bool m_boss_flag, bool m_spawn_flag) = 0;
    virtual void boss_refreshHP() = 0;
    virtual void drone_hide() = 0;
    virtual int getLevel() const = 0;
    virtual bool refreshEXP() = 0;
    virtual void levelup_event() = 0;
    virtual void set_pause(bool m_flag) = 0;
    virtual void set_got_rd(int m_got_d, int m_got_r) = 0;

    // Pools. A refused or missing object comes back as none.
    virtual ObjHandle get_pbullet(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) = 0;
    virtual ObjHandle get_pbullet_m(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) = 0;
    virtual ObjHandle get_pbullet_i(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) = 0;
    // The impact pool's size reference (its template), or none.
    virtual ObjHandle pbullet_i_template(int /*m_kind*/) const { return {}; }
    // A sniper trail from its pool, active at the position; none without a pool.
    virtual ObjHandle get_sniper_trail(engine::Vec3 /*m_pos*/) { return {}; }
    virtual ObjHandle get_ebullet(int m_kind) = 0;
    virtual ObjHandle get_ebullet_impact(int m_kind) = 0;
    virtual ObjHandle get_targetpos_obj_tr() = 0;
    virtual ObjHandle get_medi_obj(int m_type) = 0;
    virtual void spawn_ruby_obj(engine::Vec3 m_pos) = 0;
    virtual void spawn_ruby2_obj(engine::Vec3 m_pos) = 0;
    virtual void spawn_ruby_up_obj(engine::Vec3 m_pos) = 0;
    virtual void spawn_ruby2_up_obj(engine::Vec3 m_pos) = 0;

    // Field objects: a touched box or event object is moved under box_opened_ptr.
    virtual void open_field_obj(engine::GameObject& m_obj) = 0;
    virtual void arrived_rocket() = 0;

    // What the robot asks of the battle: the tables, the spawner, the chapter in play,
    // the weapon look sprites (sp_weapon_p) and the field events of a touched box.
    virtual DataManager* data_manager() = 0;
    virtual CrowdContext* enemy_spawner() = 0;
    virtual int current_chapter_num() const = 0;
    virtual bool chapter_clear_panel_shown() const = 0;
    virtual std::string weapon_sprite(int m_skin, int m_mount, int m_look) const = 0;
    virtual void gameover_event() = 0;
    virtual void new_artifact_event() = 0;
    virtual void show_event_panel() = 0;

    // Run end: the last chapter boss died, a boss challenge or an epic chapter was cleared.
    virtual void boss_die() = 0;
    virtual void bc_clear() = 0;
    virtual void epic_clear() = 0;

    // The robot as the monsters reach it; all read 0 while there is no robot.
    // player1_dmg_event is the robot's damage intake (1 landed, 0 dodged or blocked).
    virtual int player1_dmg_event(int m_damage, float m_slow_amount, bool m_distance_flag,
                                  int m_bullet_type) = 0;
    virtual float player1_current_hp() const = 0;
    virtual float target_def_reduce() const = 0;

    // Tutorial step jump; nothing happens when no tutorial runs.
    virtual void tutorial_OnClick(int m_target) = 0;

    // Why the battle cannot place a chipset (its template or sprite is missing); empty when it can.
    virtual std::string chipset_refusal(int /*m_chipset*/) const { return {}; }
    // Where the weapons put their objects; none outside a battle scene.
    virtual const WeaponScene* weapon_scene() const { return nullptr; }

    // Damage the robot's hits landed this run, by chipset type (the sim reports it).
    std::map<int, std::int64_t> dealt_by_type;
    void add_dealt(int m_chipset_type, int m_damage) {
        if (m_damage > 0) dealt_by_type[m_chipset_type] += m_damage;
    }
    // Damage by drone id, healing by drone id (medikits) and by turret type (fields).
    std::map<int, std::int64_t> dealt_by_drone;
    std::map<int, std::int64_t> healed_by_drone;
    std::map<int, std::int64_t> healed_by_turret;

    // The drones, one child per drone id, and the medikits on the field (both kinds).
    virtual engine::GameObject* drone_group() { return nullptr; }
    virtual int field_medikit_cnt() const { return 0; }
};

class CrowdContext {
public:
    virtual ~CrowdContext() = default;

    // Living monsters in spawn order; entries may read as none once destroyed or dead (the
    // spawner closes the gaps now and then, and at once when no monster is left).
    std::vector<engine::Handle<EnemyMonster>> spawned_enemy;
    bool spawning_flag = false;
    // Summons asked for and not yet placed: they still count toward a cleared field.
    int pending_summons = 0;

    // The battle manager the spawner works for (the monsters' _pM).
    virtual BattleContext* battle_context() = 0;
    // A dying monster leaves the list.
    virtual void remove_spawned_enemy(const EnemyMonster& m_monster) = 0;
    virtual EnemyMonster* findHealMonster(engine::Vec3 healer_position, float healer_range) = 0;
    // Summons (998, 999 or a monster id) one frame later; spawn_pos_ptr may be none.
    virtual void SpawnMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr,
                              engine::Handle<EnemyMonster> m_spawner) = 0;
    // One monster per child of spawn_pos_ptr, a frame apart.
    virtual void SpawnDevideMonster(int m_spawn_monster, ObjHandle spawn_pos_ptr) = 0;
    virtual engine::Vec3 get_monster_spawn_point() = 0;
};

}  // namespace chipstorm
