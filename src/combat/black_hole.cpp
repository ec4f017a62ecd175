/*
 * Keeps a list of the monsters inside a trigger area and works on it every frame. The trigger
 * callbacks fill and empty the list, and update() first pulls its members to the centre if
 * hole_flag is set, then hurts them once a second if sec_dmg is above 0. Disabling clears the
 * list, so a reused object starts with nobody inside.
 */
#include "combat/black_hole.hpp"

#include <algorithm>

#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/player_hit.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

void BlackHole::credit_to(Player1* m_player1, int m_chipset_type) {
    credit_ = m_player1 ? m_player1->handle_as<Player1>() : engine::Handle<Player1>{};
    credit_type_ = m_chipset_type;
}

void BlackHole::on_enable() {
    // The first activation saves the configured strength and later ones restore it, because
    // update() raises hole_strong and a reused hole would otherwise start at the grown pull.
    if (!have_template_) {
        template_strong_ = hole_strong;
        have_template_ = true;
    }
    hole_strong = template_strong_;
    c_time = 0;
}

void BlackHole::on_disable() {
    enemy_monster_list.clear();
}

void BlackHole::on_trigger_enter(engine::GameObject& m_other) {
    if (!m_other.compare_tag("enemy")) return;
    const auto* monster = m_other.get_component<EnemyMonster>();
    // Bosses stay out of the list, which spares them both the pull and the damage.
    if (!monster || monster->my_monster_inform.id >= EnemyMonster::first_boss_id) return;
    ObjHandle h = m_other.handle();
    if (std::find(enemy_monster_list.begin(), enemy_monster_list.end(), h) == enemy_monster_list.end())
        enemy_monster_list.push_back(h);
}

void BlackHole::on_trigger_exit(engine::GameObject& m_other) {
    if (!m_other.compare_tag("enemy")) return;
    std::erase(enemy_monster_list, m_other.handle());
}

void BlackHole::update() {
    const float dt = time().delta_time();
    // Has to come before the pull, which uses each handle unchecked.
    std::erase_if(enemy_monster_list, [](const ObjHandle& h) { return !h.get(); });
    if (hole_flag) {
        if (hole_strong < 0.1f) hole_strong += 0.3f * dt;
        const engine::Vec3 centre = transform().position();
        // A share of the remaining distance: strength 0.1 and a 0.02 s frame give 0.002, so a
        // monster 5 units away moves 0.01. The clamp keeps a long frame from throwing it past the
        // centre.
        const float k = std::clamp(dt * hole_strong, 0.0f, 1.0f);
        for (const ObjHandle& h : enemy_monster_list) {
            engine::Transform& t = h->transform();
            const engine::Vec3 p = t.position();
            t.set_position({p.x + (centre.x - p.x) * k, p.y + (centre.y - p.y) * k, 0});
        }
        // The bodies take the pull now, so the crowd's next step starts from it.
        if (!enemy_monster_list.empty()) engine::PhysicsWorld::of(scene()).sync_transforms();
    }
    if (sec_dmg <= 0) return;
    c_time += dt;
    if (c_time <= 1) return;
    c_time = 0;
    // A hit may kill and so end contacts: walk a copy.
    const std::vector<ObjHandle> inside = enemy_monster_list;
    for (const ObjHandle& h : inside) {
        auto* obj = h.get();
        if (!obj) continue;
        const int landed = deal_hit(*obj, {sec_dmg, false}, false, 0, 0.15f);
        if (auto* robot = credit_.get()) robot->credit_hit(credit_type_, landed);
    }
}

}  // namespace chipstorm
