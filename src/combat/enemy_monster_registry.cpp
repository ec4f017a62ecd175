/*
 * Ties the component names used in prefabs to their classes and lists the plain values that a
 * template can set on each. The one function fills the registry it is given and keeps no state of
 * its own. Vacuum and Wall are added by name alone, and the cue tint is left to register_cue_tint.
 */
#include "combat/enemy_monster_registry.hpp"

#include "combat/bullet_e.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/vacuum.hpp"
#include "combat/wall.hpp"
#include "presentation/cue_tint.hpp"

namespace chipstorm {

// Handle fields come from visit_refs; only the template values are listed here.
void register_enemy_components(engine::ComponentRegistry& m_registry) {
    m_registry.add<EnemyMonster>("EnemyMonster")
        .field("move_speed", &EnemyMonster::move_speed)
        .field("left_eular", &EnemyMonster::left_eular)
        .field("d_color", &EnemyMonster::d_color);
    m_registry.add<Bullet_e>("Bullet_e")
        .field("atk_dmg", &Bullet_e::atk_dmg)
        .field("splash_dmg", &Bullet_e::splash_dmg)
        .field("impact_num", &Bullet_e::impact_num)
        .field("type", &Bullet_e::type)
        .field("slow_amount", &Bullet_e::slow_amount);
    m_registry.add<BulletSplash_e>("BulletSplash_e").field("atk_dmg", &BulletSplash_e::atk_dmg);
    m_registry.add<Vacuum>("Vacuum");
    m_registry.add<Wall>("Wall");
    register_cue_tint(m_registry);
}

}  // namespace chipstorm
