#pragma once
// One placed turret: lives turret_life_time seconds with a life gauge, then its
// closing animation ends with DestroyMe. By its chipset's type it shoots the
// nearest monster (rifle, rocket, ice), spins beams around itself, or heals the
// robot standing in its field. It shares the chipset's live entry with the robot.

#include "combat/battle_context.hpp"
#include "combat/chipset_live_data.hpp"
#include "combat/turret_seam.hpp"
#include "platform/core/component_of.hpp"
#include "platform/ui/image.hpp"

namespace chipstorm {

class EnemyMonster;
class HealingField;
class Player1;

class Turret1 : public engine::ComponentOf<Turret1>, public TurretInit {
public:
    static constexpr float shot_force = 20;
    static constexpr float slow_shot_force = 9;
    static constexpr float slow_shot_period = 0.3f;
    static constexpr float rocket_speed = 5;
    static constexpr float close_time = 0.4f;  // without a closing animation

    engine::Handle<Player1> player1;
    BattleContext* _pM = nullptr;
    ObjHandle weapon_tr;  // the gun; its first child is the muzzle
    engine::Handle<engine::Image> hp_fill;
    ObjHandle bullet_circle_p;
    engine::Handle<HealingField> healing_field;
    ChipsetLiveData* chipset_live_data = nullptr;
    engine::Handle<EnemyMonster> m_nearestEnemy;
    engine::Vec2 dir;
    float life_timer = 0;
    float chipset_timer = 0;
    int chipset_index = -1;
    int circle_bullet_cnt = 0;
    float circle_bullet_speed = 1.5f;

    void init_turret(ChipsetLiveData* m_chipset_live_data, int m_chipset_index, Player1* m_p1) override;
    void fireBullet(int m_chipset);
    void refreshCircleBullet();
    void DestroyMe();

    void update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    [[nodiscard]] bool running() const;
    void life_step(float m_dt);
    bool closing_ = false;
    // The spinning beams' values, copied from the entry: no slow, no life steal.
    ChipsetLiveData beam_entry_;
};

}  // namespace chipstorm
