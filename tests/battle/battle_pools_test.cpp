// The pools' free-object and refusal rules.

#include "battle/battle_pools.hpp"

#include <gtest/gtest.h>

#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {
namespace {

// Checks how the battle pools pick a child to hand out, when they clone a new one and when they
// refuse. Each test builds a pool node whose child 0 is the template, sets which children are
// active, then takes objects and looks at identity, active state and child count. An inactive
// child counts as free, but the take functions differ on whether the template itself may be handed
// out.
class Pools : public ::testing::Test {
protected:
    engine::HeadlessApp app;

    // A pool node with an inactive template and n more children, all inactive.
    engine::GameObject& make_pool(int m_extra) {
        engine::GameObject& parent = app.scene().create_object("pool");
        engine::GameObject& tpl = app.scene().create_object("template", &parent);
        // Switched off before the loop, so the copies are made from an inactive template and start
        // out free.
        tpl.set_active(false);
        for (int i = 0; i < m_extra; ++i) app.scene().instantiate(tpl, &parent);
        return parent;
    }
};

TEST_F(Pools, PlayerBulletsNeverHandOutTheTemplate) {
    engine::GameObject& pool = make_pool(0);
    PoolHandle a = pool_take_placed(&pool, {1, 2, 0}, {});
    ASSERT_TRUE(a);
    EXPECT_NE(a.get(), &pool.child(0));
    EXPECT_TRUE(a->active_self());
    EXPECT_EQ(a->transform().position().x, 1.0f);
    EXPECT_FALSE(pool.child(0).active_self());
    a->set_active(false);
    EXPECT_EQ(pool_take_placed(&pool, {}, {}).get(), a.get());  // reused, not cloned
    // The template plus one clone: the second take added nothing.
    EXPECT_EQ(pool.child_count(), 2u);
}

TEST_F(Pools, EnemyBulletsFreeOnesComeBackInactive) {
    engine::GameObject& pool = make_pool(1);
    int created = 99;  // the throttle does not stop reuse
    PoolHandle b = pool_take_throttled(&pool, created);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.get(), &pool.child(0));  // the first free child, template included
    EXPECT_FALSE(b->active_self());
    EXPECT_EQ(created, 99);
}

struct ThrottleCase {
    int created_recently;
    int children;
    bool granted;
};

class EnemyBulletThrottle : public Pools, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(EnemyBulletThrottle, RefusesNewBulletsOverTheLimits) {
    const ThrottleCase c = GetParam();
    // The template counts as a child, so a case of 5 children asks for 4 extra.
    engine::GameObject& pool = make_pool(c.children - 1);
    // With no child left free, the take must either clone or refuse.
    for (std::size_t i = 0; i < pool.child_count(); ++i) pool.child(i).set_active(true);
    int created = c.created_recently;
    PoolHandle b = pool_take_throttled(&pool, created);
    EXPECT_EQ(static_cast<bool>(b), c.granted);
    // A grant raises the caller's counter, 30 to 31; a refusal leaves 31 at 31.
    EXPECT_EQ(created, c.created_recently + (c.granted ? 1 : 0));
    if (c.granted) {
        EXPECT_TRUE(b->active_self());
        EXPECT_EQ(pool.child_count(), static_cast<std::size_t>(c.children + 1));
    }
}

// Each pair straddles one limit while the other value stays well inside its own: 30 recent
// creations or 400 children still pass, one more is refused.
INSTANTIATE_TEST_SUITE_P(Limits, EnemyBulletThrottle,
                         ::testing::Values(ThrottleCase{30, 5, true}, ThrottleCase{31, 5, false},
                                           ThrottleCase{0, 400, true}, ThrottleCase{0, 401, false}));

TEST_F(Pools, ImpactsCloneAndRubiesArePlacedActive) {
    engine::GameObject& impacts = make_pool(0);
    // An active template is not free, so the take has to clone it.
    impacts.child(0).set_active(true);
    PoolHandle i = pool_take_or_clone(&impacts);
    ASSERT_TRUE(i);
    EXPECT_NE(i.get(), &impacts.child(0));

    engine::GameObject& rubies = make_pool(0);
    pool_spawn_at(&rubies, {3, 4, 0});
    pool_spawn_at(&rubies, {5, 6, 0});
    // The first spawn used the template itself; only the second needed a clone.
    ASSERT_EQ(rubies.child_count(), 2u);
    EXPECT_TRUE(rubies.child(0).active_self());
    EXPECT_TRUE(rubies.child(1).active_self());
    EXPECT_EQ(rubies.child(1).transform().position().y, 6.0f);
}

TEST_F(Pools, EmptyOrMissingPoolsGiveNone) {
    engine::GameObject& empty = app.scene().create_object("empty");
    int created = 0;
    EXPECT_FALSE(pool_take_placed(&empty, {}, {}));
    EXPECT_FALSE(pool_take_throttled(nullptr, created));
    EXPECT_FALSE(pool_take_or_clone(&empty));
}

}  // namespace
}  // namespace chipstorm
