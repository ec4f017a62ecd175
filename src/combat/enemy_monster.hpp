#pragma once
// One monster or boss on the field: set up from its table row, takes damage
// through its defence, burns, freezes and poisons, hurts the robot on contact,
// fires volleys, uses its table skills and dies with drops. The spawner's two
// crowd passes drive it through crowd_late_step and crowd_physics_step.

#include <cstdint>
#include <string_view>
#include <vector>

#include "combat/battle_context.hpp"
#include "combat/damage_target.hpp"
#include "combat/enemy_monster_tints.hpp"
#include "data/identifiers.hpp"
#include "data/monster_inform.hpp"
#include "platform/anim/animation_event.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/color.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace chipstorm {

class BulletSplash_e;

class EnemyMonster : public engine::ComponentOf<EnemyMonster>,
                     public DamageTarget,
                     public engine::AnimationEventReceiver {
public:
    static constexpr int first_boss_id = 1000;
    static constexpr int last_boss_id = 1019;
    static constexpr int big_hit_dmg = 26;  // from here a hit is loud

    // The crowd walks' fields come first, packed into whole cache lines by walk: the physics
    // step reads the first two lines only, the late step those and the next two. The first
    // field sits in the tail of the component's own line, which neither walk reads.
    CrowdContext* _es = nullptr;  // the spawner
    // The physics step's first line.
    BattleContext* _pM = nullptr;
    bool die_flag = false;
    bool flower_state = false;
    bool charge_flag = false;
    bool atk_flag = false;
    bool skill_ing = false;

private:
    // The body's facing as last read or set; the crowd walk alone turns the body.
    enum class Facing : std::uint8_t { unknown, right, left, other };
    Facing body_facing_ = Facing::unknown;

public:
    // Timers, seconds.
    float stun_timer = 0;
    float slow_timer = 0;
    float missile_timer = 0;
    float move_speed = 5;

private:
    // The few fields of the row (my_monster_inform) the walks read, copied beside the rest
    // when the row is set (only InitMonster sets it): the row itself is two cold lines.
    struct CrowdRow {
        int type = 0;
        int id = 0;
        float bullet_interval = 0;
        float bullet_range = 0;
    };
    CrowdRow crowd_row_;

public:
    engine::Vec2 movement;
    int current_hp = 0;
    int max_hp = 0;
    // The physics step's second line.
    ObjHandle player1_tr;
    engine::Handle<engine::Rigidbody2D> rb;
    float fire_timer = 0;
    float poison_timer = 0;
    float invincible_time = 0;
    float atk_timer = 0;
    // The late step's own lines.
    ObjHandle target_pos_tr;
    engine::Vec3 c_dir;
    engine::Vec3 zero_point;
    engine::Color d_color = engine::Color::white();
    // Skills: rows of the monster skill table, one clock each.
    std::vector<MonsterSkillInform> my_skills;
    std::vector<float> skill_timers;
    float charge_speed = 0;
    float fire_c_timer = 0;
    float poison_c_timer = 0;

    MonsterInform my_monster_inform;  // the table row
    // Template parts.
    ObjHandle p1_targeting_tr;
    engine::Handle<engine::Animator> my_anim;
    engine::Handle<engine::SpriteRenderer> my_sprite_r;
    ObjHandle hp_fill_tr;  // the bar object is the fill's grandparent
    ObjHandle bullet_fire_tr;
    ObjHandle etc_tr;
    ObjHandle etc2_tr;
    engine::Handle<BulletSplash_e> beam_bullet_splash;
    engine::Handle<BulletSplash_e> shock_bullet_splash;
    std::vector<engine::Handle<BulletSplash_e>> robeam_bullet_splash;
    ObjHandle invincible_effect_obj;
    bool boss_flag = false;
    // State.
    bool nearest_flag = false;
    int current_charge_skill_index = 0;
    int charge_cnt = 0;
    int charge_dmg = 0;
    int fire_dmg = 0;
    int poison_dmg = 0;
    float dmg_stun_amount = 0;
    engine::Vec3 hp_fill_scale{1, 1, 1};
    engine::Vec3 left_eular{0, 180, 0};
    engine::RoutineId charge_co = 0;
    bool spawned_flag = false;
    // Where the spawner keeps it in spawned_enemy, so a death leaves the list in O(1), and the
    // spawner itself: a listed monster freed without dying leaves the list as it goes (the
    // spawner's walks hold it by pointer).
    static constexpr std::size_t no_crowd_slot = static_cast<std::size_t>(-1);
    std::size_t crowd_slot = no_crowd_slot;
    struct CrowdOwner {
        engine::Handle<engine::Component> spawner;
        CrowdOwner() = default;
        // A copy (a template made into a monster) is in no crowd yet.
        CrowdOwner(const CrowdOwner& /*m_other*/) {}
        CrowdOwner& operator=(const CrowdOwner& /*m_other*/) { return *this; }
    };
    CrowdOwner crowd_owner;

    EnemyMonster() = default;
    EnemyMonster(const EnemyMonster&) = default;
    EnemyMonster& operator=(const EnemyMonster&) = delete;
    ~EnemyMonster() override;

    // Set-up.
    void InitMonster(const MonsterInform& m_target, CrowdContext* m_es, ObjHandle m_player1_tr,
                     bool m_boss_flag, bool m_spawn_flag);

    // Damage: the damage after defence plus any overkill, 0 when nothing landed.
    int dmg_event(int m_damage, bool m_critical_flag, bool m_head_shot, float m_slow_time, float m_stun_time,
                  int dot_flag) override;
    engine::Routine dmg_event_co(int m_damage, bool m_critical_flag, bool m_head_shot, float m_slow_time,
                                 float m_stun_time, int dot_flag);
    void set_fire_dmg(int m_dmg, float m_time);
    void set_poison_dmg(int m_dmg, float m_time);
    void add_stun_time(float add_amount);
    void add_slow_time(float add_amount);
    void clear_monster();
    void my_heal_event(int m_heal_amount);
    // Boss challenge and epic chapters are won on the death that empties the field.
    void field_clear_check();
    void refreshHP();
    engine::Routine SwitchColor();

    // Attacks.
    void atk_event();
    void fire_bullet_invoke(float m_target_time);
    void fireBullet();
    engine::Routine delay_on_explosion_area(float m_target_sec);
    void delay_spawn_devide_monster();
    engine::Routine charge_attack_false();
    // Skill timers of the crowd pass; each skill is a routine on the monster.
    void skill_loop(float m_dt);
    engine::Routine fire_multiShot(int m_type, int m_bullet_num, int m_bullet_cnt, int m_bullet_dmg,
                                   float m_bullet_speed, int m_fire_cnt, float m_fire_interval,
                                   float m_fire_angle);
    engine::Routine charge_attack(int m_skill_num, float m_ready_time, float m_charge_time,
                                  float m_charge_speed, int m_charge_dmg, int m_charge_type);
    // The last two are unused: a throw has no pause and no fan.
    engine::Routine throw_bullet(int m_bullet_num, int m_splash_dmg, int m_bullet_dmg, float m_bullet_speed,
                                 int m_fire_cnt, float m_fire_interval = 0, float m_fire_angle = 0);
    engine::Routine spawn_enemy(int m_target_prefab, int m_spawn_cnt_at_once, float m_fvalue1,
                                int m_spawn_cnt);
    engine::Routine jump_attack(int m_dmg);
    engine::Routine my_heal(int m_heal_amount, float m_delay);
    engine::Routine other_heal(int m_heal_amount, float m_delay, float m_range);
    engine::Routine vacuum_skill(float m_target_time);
    // A marked charge that reached its marker runs the next charge while repeats remain.
    void chain_charge();

    // The fields each crowd walk reads, as one span of memory, for a walk that asks for them
    // ahead of the monster's turn: the physics step's from _pM to atk_timer, the late step's
    // from _pM to poison_c_timer.
    [[nodiscard]] const void* crowd_hot_begin() const { return &_pM; }
    [[nodiscard]] std::size_t crowd_physics_size() const { return span_to(&atk_timer + 1); }
    [[nodiscard]] std::size_t crowd_late_size() const { return span_to(&poison_c_timer + 1); }
    // One monster's share of the spawner's crowd passes (the spawner checks pause and play).
    // m_own: the monster's own transform when the caller holds it (the step then leaves the
    // component's own line unread).
    void crowd_late_step(float m_dt, const MonsterTints& m_tints, const engine::Transform* m_own = nullptr);
    void crowd_physics_step(float m_dt);

    void on_animation_event(std::string_view m_name, const engine::AnimationEventArg& m_arg) override;
    // Called by the beam animation: the boss laser on effect channel 1.
    void play_laser_sound();
    // A boss warns of its charge, jump, vacuum and beam (effect channel 3).
    void play_warning_sound();

    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] bool is_boss_row() const { return my_monster_inform.id >= first_boss_id; }
    [[nodiscard]] const PlayerData* record() const;
    [[nodiscard]] engine::GameObject* hp_bar() const;
    void show_hp_bar(bool m_show);
    void show_text(std::string_view m_text, std::string_view m_style);
    void die_event();
    void start_skill(int m_index);
    // Rows that break the skill rules are dropped with one log line (done by InitMonster).
    void load_skills(const MonsterInform& m_target);
    void end_charge();
    // Death ends what a skill left switched on: areas, the vacuum, a held marker.
    void skills_off();
    void fire_volley(int m_type, int m_kind, int m_count, int m_dmg, float m_impulse, int m_volley,
                     float m_spread);
    void fire_skill_bullet(const engine::Transform& m_muzzle, float m_angle, int m_kind, int m_dmg,
                           float m_impulse, int m_type);
    [[nodiscard]] float anim_length() const;
    void set_anim_trigger(std::string_view m_name);
    void set_anim_bool(std::string_view m_name, bool m_value);
    [[nodiscard]] int charge_type() const;
    void wake_up();
    void set_splash_active(const engine::Handle<BulletSplash_e>& m_splash, bool m_on);
    void fire_one(float m_aim, float m_offset, bool m_take_muzzle_rotation);
    // Routes the events of an animator on a child object here (done by InitMonster).
    void hook_animation_events();
    // Turns the body (the animator's object, else this one) toward the x of m_dir.
    void face(float m_dir_x);

    [[nodiscard]] std::size_t span_to(const void* m_end) const {
        return static_cast<std::size_t>(static_cast<const char*>(m_end) -
                                        reinterpret_cast<const char*>(&_pM));
    }

    bool anim_events_hooked = false;
};

}  // namespace chipstorm
