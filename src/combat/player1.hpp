#pragma once
// The player's combat robot during a run: derived stats, damage intake, healing,
// pick-ups, targeting, the HP bar, dialog lines and the chipset weapon timers.
// One per run; the battle manager creates it and calls initPlayer1.

#include <string>
#include <vector>

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "combat/monster_query.hpp"
#include "combat/player1_stats.hpp"
#include "data/player1_data.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"
#include "platform/render/particle_burst.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class Beam;
class BulletCircle;
class EnemyMonster;
class LightningArc;
class Player1BuffCalc;
class Player1Movement;

class Player1 : public engine::ComponentOf<Player1>, public Player1Stats, public CircleBulletState {
public:
    static constexpr float armour_recharge = 30.0f;
    static constexpr int terrarium_artifact = 15;  // the one-time life
    static constexpr float target_query_radius = 200.0f;

    // Links.
    DataManager* _dM = nullptr;
    BattleContext* _pM = nullptr;
    CrowdContext* _eS = nullptr;
    engine::Handle<Player1Movement> _pMove;
    // Presentation (template parts).
    engine::Handle<engine::Animator> _pAnim;
    std::vector<ObjHandle> weapon_trs;
    engine::Handle<engine::SpriteRenderer> weapon0_sprite;
    engine::Handle<engine::SpriteRenderer> my_sprite_r;
    engine::Handle<engine::ParticleBurst> life_stolen_particle;
    ObjHandle in_healing_field_effect_obj;
    ObjHandle invincible_effect_obj;
    ObjHandle blind_obj;
    ObjHandle terrarium_effect_obj;
    ObjHandle step_pos_tr;
    ObjHandle eye_pos_tr;
    ObjHandle event_medi_ptr;
    // Weapon parts.
    std::vector<engine::Handle<Beam>> beams;
    std::vector<engine::Handle<LightningArc>> tesla_lightnings;
    engine::Handle<BulletCircle> sonic_boom_b;
    ObjHandle bullet_circle_p;
    ObjHandle drone_circle_p;
    ObjHandle flame_thrower_p;
    ObjHandle spiky_circle_pos_p;
    ObjHandle drone_circle_pos_p;
    std::vector<ObjHandle> drone_place_trs;  // the drones' follow points by loadout slot
    engine::Handle<engine::Text> dialog_text;
    engine::Handle<engine::Text> hp_text;
    engine::Handle<engine::Image> hp_fill;
    engine::Handle<engine::Image> hp_fill_delay;
    // Tuning.
    float bulletForce = 20;
    float shrink_speed = 0.7f;
    // Run state.
    Player1Data* p1_data = nullptr;
    std::vector<float> chipset_timer = std::vector<float>(100, 0.0f);
    std::vector<ChipsetLiveData> chipset_live_data = std::vector<ChipsetLiveData>(100);
    std::vector<int> w_index = std::vector<int>(4, 0);
    engine::Handle<EnemyMonster> m_nearestEnemy;
    float m_nearest_distance = 0;  // to the target, +infinity without one
    engine::Vec2 dir;
    float repair_timer = 0;
    float dmg_delay = 0;
    bool hp_change_flag = false;
    float invincible_time = 0;
    float blind_timer = 0;
    float shield_ar_timer = 0;
    bool shield_ar_flag = false;
    int bernard_skin = 0;
    // Healing fields the robot stands in, with their heal per second.
    struct HealingFieldEntry {
        ObjHandle field;
        float healing_value = 0;
    };
    std::vector<HealingFieldEntry> belong_healing_fields;
    float turret_repair_buff = 0;
    float target_def_reduce = 0;
    float drone_long_turret_buff = 0;
    float drone_atk = 0;

    void initPlayer1(BattleContext* m_pM, Player1Data* m_player1_data, bool revive_flag);
    void refreshBuff();
    void refreshWeapon();
    void refresh_bernard_skin();

    int dmg_event(int m_damage, float m_slow_amount, bool m_distance_flag, int m_bullet_type);
    void healing_event(float m_amount);
    void medikit_event(bool m_medikit_type);
    void life_stolen_event(int m_dmg, float m_stolen_per);
    void refreshHP();
    void insert_healing_field_data(ObjHandle m_field, float m_healing_value);
    void remove_healing_field_data(const ObjHandle& m_field);
    void AddChipset(int m_chipset);
    void game_over_event();

    void player_dialog(const std::string& m_text, float m_show_time, float m_delay);
    engine::Routine next_dialog_play(bool m_start_flag);
    engine::Routine SwitchColor();
    engine::Routine SwitchColorCrt();

    [[nodiscard]] int get_bernard_first_level() const;
    [[nodiscard]] float get_grade_amount(int m_option) const;

    // Chipset weapons: one shot, a volley again after a real-time delay, a blast from
    // the sky, a turret placed, the orbiting disks and drone blades, firing sounds.
    void fireBullet(int m_chipset);
    engine::Routine fireBulletDelay(int m_chipset, float m_delay);
    void fireBombarding(int m_chipset);
    engine::Routine fireBombardingDelay(int m_chipset, float m_delay);
    void makeTurret(int m_chipset);
    void refreshCircleBullet();
    void setCircleDrone(ChipsetLiveData* m_live_data, int m_index);
    void sound_fx_play(int m_chipset_type);
    // A landed hit of a weapon of that type, for the run's tally.
    void credit_hit(int m_chipset_type, int m_damage, const ChipsetLiveData* m_entry = nullptr);
    // False for a chipset the run refused (unknown type, no template or sprite).
    [[nodiscard]] bool placeable(int m_chipset);
    [[nodiscard]] engine::GameObject* muzzle(int m_mount) const;
    [[nodiscard]] bool faces_left() const;

    void update() override;
    void on_trigger_enter(engine::GameObject& m_other) override;
    void on_trigger_exit(engine::GameObject& m_other) override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] const PlayerData* record() const;
    [[nodiscard]] bool status_on() const;
    [[nodiscard]] bool running() const;
    void show_text(const std::string& m_text, std::string_view m_style) const;
    void place_drones(const std::vector<int>& m_loadout);
    void shake(float m_intensity, float m_duration) const;
    void die();
    void repair_step(float m_dt);
    void hp_bar_step(float m_dt);
    void timers_step(float m_dt);
    void targeting_step();
    void chipset_step(float m_dt);
    void use_chipset(int m_chipset, ChipsetLiveData& m_entry);
    bool laser_step(int m_chipset, ChipsetLiveData& m_entry);
    void tesla_discharge(int m_chipset, const ChipsetLiveData& m_entry);
    void flame_step(const ChipsetLiveData& m_entry);
    void gauge_step(int m_chipset, const ChipsetLiveData& m_entry);
    void refresh_flame_cone();
    void refresh_gauges();
    void chipset_fire_point(int m_chipset, engine::Vec3& m_pos, engine::Vec2& m_aim, int& m_mount) const;
    std::vector<int> refused_logged_;
    void pick_up(engine::GameObject& m_other);
    void open_field(engine::GameObject& m_other, bool m_box);
};

}  // namespace chipstorm
