// A monster template written as a prefab: its parts resolve by path, and a copy
// made from the template points at its own parts.
#include <gtest/gtest.h>

#include "combat/enemy_monster_registry.hpp"
#include "enemy_test_util.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace enemy_test {
namespace {

class MonsterPrefab : public MonsterBattle {
protected:
    // Declared before prefabs, so it is built first and destroyed last, and the library never
    // outlives the registry it was made with.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;

    MonsterPrefab() {
        // Both registrations come before the library is made, so it can resolve the engine's
        // components and the monster's own when it reads a template.
        engine::register_engine_components(registry);
        chipstorm::register_enemy_components(registry);
        prefabs = std::make_unique<engine::PrefabLibrary>(registry, engine::Resources(fixtures()));
    }
};

TEST_F(MonsterPrefab, CopiesOfTheTemplateOwnTheirParts) {
    auto made = prefabs->instantiate_template(app.scene(), "splitter");
    ASSERT_TRUE(made) << made.error().text();
    // The checks below run on a second object cloned from the template. A handle left pointing at
    // the template would still be live, so testing it for null is not enough; is_child_of is what
    // tells the two apart.
    engine::GameObject& copy = app.scene().instantiate(*made.object());
    copy.set_active(true);
    auto* m = copy.get_component<EnemyMonster>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(copy.get_component<chipstorm::DamageTarget>(), m);  // how player shots find it

    ASSERT_TRUE(m->etc_tr);
    EXPECT_TRUE(m->etc_tr->is_child_of(copy));
    EXPECT_EQ(m->etc_tr->child_count(), 2u);
    EXPECT_TRUE(m->hp_fill_tr->is_child_of(copy));
    EXPECT_EQ(m->rb.get(), copy.get_component<engine::Rigidbody2D>());
    ASSERT_EQ(m->robeam_bullet_splash.size(), 2u);
    EXPECT_TRUE(m->robeam_bullet_splash[1]->game_object().is_child_of(copy));

    // This monster is initialised by hand and never put on crowd.spawned_enemy, so CrowdDriver
    // does not step it. Its death and split have to work without the crowd passes.
    m->InitMonster(row(30), &crowd, robot->handle(), false, false);
    EXPECT_EQ(m->robeam_bullet_splash[0]->atk_dmg, row(30).bullet_dmg);
    m->on_animation_event("shock_on", {});
    EXPECT_TRUE(m->shock_bullet_splash->game_object().active_self());

    m->dmg_event(9999, false, false, 0, 0, 0);
    app.step_seconds(0.2f);
    // 0.2 s is enough for the delayed split, which DeathParts sees done after 0.15 s. The point
    // must be the copy's part, not the template's.
    ASSERT_EQ(crowd.splits.size(), 1u);
    EXPECT_EQ(crowd.splits[0].point.get(), m->etc_tr.get());
}

}  // namespace
}  // namespace enemy_test
