// The monster queries after a monster's collider was found once: whatever became of the
// monster since, the next query reads it as it is now.

#include <gtest/gtest.h>

#include <functional>

#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/monster_query.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace {

using chipstorm::EnemyMonster;

class MonsterQuery : public ::testing::Test {
public:  // the cases change the field through it
    engine::HeadlessApp app;

    // Sets by hand the tag, layer, collider and hp that these tests depend on. InitMonster is not
    // called, so there is no row, battle or crowd behind the monster.
    EnemyMonster& monster_at(float m_x, int m_hp) {
        engine::GameObject& o = app.scene().create_object("monster");
        o.set_tag("enemy");
        o.set_layer(chipstorm::layer_monster);
        o.transform().set_position({m_x, 0, 0});
        o.add_component<engine::CircleCollider2D>(0.4f).set_trigger(true);
        auto& m = o.add_component<EnemyMonster>();
        m.current_hp = m_hp;
        return m;
    }
    // Searches from the origin. With m_flowers set, monsters in the flower state count too; the
    // distance that comes back in d is not used.
    EnemyMonster* nearest(bool m_flowers = false) {
        float d = 0;
        return chipstorm::nearest_monster_rings(engine::PhysicsWorld::of(app.scene()), {0, 0}, 200, nullptr,
                                                d, m_flowers);
    }
    // The reach of 10 covers both standard monsters, at 3 and 6 from the origin, so hp alone
    // decides between them.
    EnemyMonster* weakest() {
        return chipstorm::weakest_monster(engine::PhysicsWorld::of(app.scene()), {0, 0}, 10);
    }
};

// Each case asks once, changes the near monster and asks again. An answer remembered from the
// first round and not checked again would still name the near monster, or would touch one that is
// gone.
TEST_F(MonsterQuery, AMonsterFoundBeforeIsReadAsItIsNow) {
    enum Expect { the_near, the_far, the_other };
    struct Case {
        const char* name;
        // Changes the near monster after the first queries; may make another one.
        std::function<EnemyMonster*(MonsterQuery&, EnemyMonster&)> change;
        // One expected answer for each of the three questions, as they do not share the same
        // rules: flowers and dying monsters are treated differently.
        Expect nearest, nearest_with_flowers, weakest;
    };
    const Case cases[] = {
        {"tag changed",
         [](MonsterQuery&, EnemyMonster& m) {
             // The collider, the layer and the monster component all stay; losing the tag alone
             // must take it out of all three queries.
             m.game_object().set_tag("Untagged");
             return nullptr;
         },
         the_far, the_far, the_far},
        {"tag changed and back",
         [](MonsterQuery& t, EnemyMonster& m) {
             // A query runs while the tag is wrong, so a remembered refusal would be exposed: once
             // the tag is back, the monster must be found again.
             m.game_object().set_tag("ebullet");
             (void)t.nearest();
             m.game_object().set_tag("enemy");
             return nullptr;
         },
         the_near, the_near, the_near},
        {"disabled",
         [](MonsterQuery&, EnemyMonster& m) {
             m.set_enabled(false);
             return nullptr;
         },
         the_far, the_far, the_far},
        {"a flower",
         [](MonsterQuery&, EnemyMonster& m) {
             // The plain nearest query passes over a flower, while the one asking for flowers and
             // the weakest query still return it.
             m.flower_state = true;
             return nullptr;
         },
         the_far, the_near, the_near},
        {"dying",
         [](MonsterQuery&, EnemyMonster& m) {
             // Just the flag is set, without dmg_event, so the shape stays on. The nearest queries
             // still return a dying monster and the weakest query skips it.
             m.die_flag = true;
             return nullptr;
         },
         the_near, the_near, the_far},
        {"back from the pool elsewhere",
         [](MonsterQuery& t, EnemyMonster& m) {
             // Spends one frame switched off and comes back on the other side, 2 from the origin.
             // It is still nearer than the far one at 6, so it must be found at its new place.
             m.game_object().set_active(false);
             t.app.step_frames(1);
             m.game_object().transform().set_position({-2, 0, 0});
             m.game_object().set_active(true);
             return nullptr;
         },
         the_near, the_near, the_near},
        {"destroyed",
         [](MonsterQuery& t, EnemyMonster& m) {
             t.app.scene().destroy(m.game_object());
             return nullptr;
         },
         the_far, the_far, the_far},
        {"its monster part removed, the body left",
         [](MonsterQuery& t, EnemyMonster& m) {
             // Removes the component and leaves the object with its collider, tag and layer. The
             // shape is still hit, but there is no monster behind it to return.
             t.app.scene().destroy(m);
             return nullptr;
         },
         the_far, the_far, the_far},
        {"a copy made closer",
         [](MonsterQuery& t, EnemyMonster& m) {
             // The copy stands at 1 with 1 hp, against 3 and 5 for the original, so it must win by
             // distance and by hp alike. Mixing up the two would return the original.
             engine::GameObject& copy = t.app.scene().instantiate(m.game_object());
             copy.transform().set_position({1, 0, 0});
             auto* other = copy.get_component<EnemyMonster>();
             other->current_hp = 1;
             return other;
         },
         the_other, the_other, the_other},
        {"a shape without a monster closer on the monster layer",
         [](MonsterQuery& t, EnemyMonster&) {
             // The crate has the right tag and layer and is nearer than any monster, but has no
             // EnemyMonster. The search must pass over it and go on to the one at 3.
             engine::GameObject& o = t.app.scene().create_object("crate");
             o.set_tag("enemy");
             o.set_layer(chipstorm::layer_monster);
             o.transform().set_position({1, 0, 0});
             o.add_component<engine::BoxCollider2D>(engine::Vec2{1, 1});
             return nullptr;
         },
         the_near, the_near, the_near},
    };
    for (const Case& c : cases) {
        // The near monster wins both ways, 3 away with 5 hp against 6 away with 8 hp. When a
        // change rules it out, the far one is the only answer left.
        EnemyMonster& near = monster_at(3, 5);
        EnemyMonster& far = monster_at(-6, 8);
        // A frame has to pass before the queries so that the physics world knows the new
        // colliders.
        app.step_frames(1);
        // These two queries give any remembered lookup something to go stale, and also confirm the
        // starting position before the change.
        ASSERT_EQ(nearest(), &near) << c.name;
        ASSERT_EQ(weakest(), &near) << c.name;
        EnemyMonster* other = c.change(*this, near);
        app.step_frames(1);
        // other is null in the cases that make no second monster, and none of those expects
        // the_other.
        auto expected = [&](Expect e) { return e == the_near ? &near : e == the_far ? &far : other; };
        EXPECT_EQ(nearest(), expected(c.nearest)) << c.name;
        EXPECT_EQ(nearest(true), expected(c.nearest_with_flowers)) << c.name << ", flowers too";
        EXPECT_EQ(weakest(), expected(c.weakest)) << c.name << ", weakest";
        // A clean field for the next case.
        for (std::size_t i = app.scene().root_count(); i-- > 0;) app.scene().destroy(app.scene().root(i));
        // The step lets the destruction take effect, so the next case can put its monsters at the
        // same points without meeting the old ones.
        app.step_frames(1);
    }
}

}  // namespace
