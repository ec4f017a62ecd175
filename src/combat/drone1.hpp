#pragma once
// One drone of the current loadout: follows its point beside the robot and, by
// its id, shoots the nearest monster, drops medikits, beams the weakest monster
// in reach, or hands its blade to the robot's orbit. The drones are children of
// the battle's drone group, one per drone id; the robot's set-up activates them.

#include <optional>

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class Beam;
class EnemyMonster;
class Player1;

class Drone1 : public engine::ComponentOf<Drone1> {
public:
    static constexpr int max_field_medikits = 20;
    static constexpr float shot_force = 15;
    static constexpr float spread_angle = 30;
    static constexpr float facing_reach = 1;
    static constexpr float medikit_drop_time = 0.5f;
    static constexpr int gun_pool = 0;
    static constexpr int ice_pool = 19;

    engine::Handle<Player1> player1;
    BattleContext* _pM = nullptr;
    engine::Handle<Beam> d_beam;
    ObjHandle weapon_tr;  // muzzle; the medikit drone's drop point
    engine::Handle<EnemyMonster> m_nearestEnemy;
    engine::Handle<EnemyMonster> m_min_hp_Enemy;
    engine::Vec2 dir;
    std::optional<ChipsetLiveData> chipset_live_data;
    ObjHandle target_tr;
    float move_speed = 1.5f;
    int drone_index = -1;
    float drone_timer = 0;
    float atk_range = 0;
    engine::Vec3 left_eular{0, 180, 0};
    float before_x = 0;
    bool did_dir = false;

    void init_drone(int m_drone_index, Player1* m_p1, int m_index, int m_circle_index, int m_circle_cnt);
    void fireBullet(int m_drone_id);

    void update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] bool running() const;
    void shot_step(float m_dt);
    void medikit_step(float m_dt);
    void beam_step();
    void beam_off();
    void face_step();
    void fire_one(int m_pool, engine::Vec3 m_at, float m_angle);
};

}  // namespace chipstorm
