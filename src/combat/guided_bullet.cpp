/*
 * Steers a pooled bullet toward a monster. Each physics step looks for a target if nearestEnemy is
 * empty, then sets the turn rate toward it and the velocity along the bullet's own right axis.
 * Enabling the bullet clears the target, so a reused one does not chase its former prey.
 */
#include "combat/guided_bullet.hpp"

#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

void GuidedBullet::init_guided(CrowdContext* m_eS, float m_target_speed) {
    _eS = m_eS;
    speed = m_target_speed;
    nearestEnemy = {};
}

void GuidedBullet::on_enable() {
    nearestEnemy = {};  // a pooled punch starts its search afresh
    if (!rb)
        if (auto* body = game_object().get_component<engine::Rigidbody2D>())
            rb = body->handle_as<engine::Rigidbody2D>();
}

void GuidedBullet::init_guided() {
    auto& world = engine::PhysicsWorld::of(scene());
    const engine::Vec2 at = transform().position().xy();
    const auto living = [](const engine::Collider2D& c) {
        if (!c.game_object().compare_tag("enemy")) return false;
        const auto* m = c.game_object().get_component<EnemyMonster>();
        return m && m->enabled();
    };
    // Small rings first: a crowd usually has a monster close by.
    for (const float radius : {search_radius * 0.1f, search_radius * 0.3f, search_radius}) {
        // The rings are 6, 18 and 60 units. A hit in a small ring is the nearest overall, since
        // whatever lies outside it is farther away.
        if (engine::Collider2D* c = world.nearest(at, radius, engine::layer_bit(layer_monster), living)) {
            nearestEnemy = c->game_object().get_component<EnemyMonster>()->handle_as<EnemyMonster>();
            return;
        }
    }
}

void GuidedBullet::fixed_update() {
    // A chosen target stays chosen after it died, until its object is removed.
    if (!nearestEnemy) init_guided();
    auto* target = nearestEnemy.get();
    auto* body = rb.get();
    if (!target || !body) return;
    const engine::Vec2 d = (target->transform().position().xy() - transform().position().xy()).normalized();
    const engine::Vec2 right = transform().right().xy();
    // Negative when the target is to the left: facing (1, 0) with the target at (0, 1) gives -1,
    // so the bullet turns counter-clockwise at the full rotateSpeed.
    const float cross_z = d.x * right.y - d.y * right.x;
    body->set_angular_velocity(-cross_z * rotateSpeed);
    body->set_velocity(right * speed);
}

void GuidedBullet::visit_refs(engine::RefVisitor& m_visitor) {
    Bullet::visit_refs(m_visitor);
    m_visitor("rb", rb);
}

}  // namespace chipstorm
