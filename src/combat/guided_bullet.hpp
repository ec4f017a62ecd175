#pragma once
// A homing bullet (rocket and ice punches): turns toward the monster nearest to
// it and flies on at its speed; its contacts are those of Bullet.

#include "combat/bullet.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace chipstorm {

class EnemyMonster;

class GuidedBullet : public engine::ComponentOf<GuidedBullet, Bullet> {
public:
    static constexpr float search_radius = 60.0f;

    CrowdContext* _eS = nullptr;
    float speed = 5;
    float rotateSpeed = 200;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<EnemyMonster> nearestEnemy;

    void init_guided(CrowdContext* m_eS, float m_target_speed);
    // Picks the monster nearest to the bullet (a physics query, not a walk of the crowd).
    void init_guided();

    void on_enable() override;
    void fixed_update() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
