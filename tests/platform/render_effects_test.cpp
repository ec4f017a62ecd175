// Floating combat texts and particle bursts: styles, motion, expiry, the text
// pool under a storm of hits, and particles that stay out of game randomness.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/random.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/particle_burst.hpp"
#include "platform/render/render_queue.hpp"
#include "render_test_util.hpp"

namespace {

using engine::CombatText;
using engine::FloatingText;
using engine::Vec2;

struct StyleCase {
    const char* style;
    const char* text;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.style;
}

class CombatTextStyles : public ::testing::TestWithParam<StyleCase> {};

// All the times are derived from the style itself, so retuning a style does not break the test as
// long as its fade is shorter than its lifetime.
TEST_P(CombatTextStyles, EachStyleRisesFadesAndExpiresOnItsOwnClock) {
    CombatText texts;
    const StyleCase& c = GetParam();
    texts.spawn(c.text, Vec2{1.0f, 2.0f}, c.style);
    ASSERT_EQ(texts.texts().size(), 1u);
    // Read only before the first advance. The later checks index the list again, so they do not
    // rely on an entry keeping its place.
    const FloatingText& t = texts.texts()[0];
    const engine::CombatTextStyle& style = texts.style_of(t);
    EXPECT_EQ(style.name, c.style);
    EXPECT_EQ(t.text, c.text);
    EXPECT_FLOAT_EQ(t.color.a, style.color.a);

    // The middle of the opaque stretch. With a lifetime of 1.0 and a fade of 0.4, for example,
    // this is 0.3.
    const float early = (style.lifetime - style.fade_time) * 0.5f;
    texts.advance(early);
    EXPECT_NEAR(texts.texts()[0].position.y, 2.0f + style.rise_speed * early, 1e-4f);
    EXPECT_FLOAT_EQ(texts.texts()[0].color.a, style.color.a) << "opaque before the fade";

    // Brings the total age to the lifetime less half the fade. In the same example that is 0.3 +
    // 0.5 = 0.8, where the alpha must have dropped to half.
    texts.advance(style.lifetime - early - style.fade_time * 0.5f);
    EXPECT_NEAR(texts.texts()[0].color.a, style.color.a * 0.5f, 1e-3f) << "half way through the fade";

    // The remaining half of the fade, plus a millisecond so that rounding can't leave the text
    // just short of its end.
    texts.advance(style.fade_time * 0.5f + 1e-3f);
    EXPECT_TRUE(texts.texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Named, CombatTextStyles,
                         ::testing::Values(StyleCase{"dodge", "MISS"}, StyleCase{"heal", "+120"},
                                           StyleCase{"player-damage", "-35"},
                                           StyleCase{"critical-enemy", "HEADSHOT!"},
                                           StyleCase{"enemy-damage", "12"}, StyleCase{"fire-damage", "4"},
                                           StyleCase{"default", "3"}),
                         [](const auto& info) {
                             std::string n = info.param.style;
                             // Dashes are not allowed in test names, so player-damage becomes
                             // player_damage.
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(CombatTextService, StylesDifferAndUnknownNamesFallBackToDefault) {
    CombatText texts;
    EXPECT_EQ(texts.style("no-such-style").name, "default");
    EXPECT_NE(texts.style("critical-enemy").color, texts.style("enemy-damage").color);
    EXPECT_GT(texts.style("critical-enemy").height, texts.style("enemy-damage").height);
    EXPECT_NE(texts.style("heal").color, texts.style("player-damage").color);

    // A copy is changed and handed back under the same name, which must overwrite the entry. The
    // count of seven matches the names in the table above and also shows that looking up an
    // unknown name added nothing.
    engine::CombatTextStyle bigger = texts.style("dodge");
    bigger.height = 2.0f;
    texts.set_style(bigger);
    EXPECT_FLOAT_EQ(texts.style("dodge").height, 2.0f);
    EXPECT_EQ(texts.styles().size(), 7u) << "replaced, not added";
}

TEST(CombatTextService, FullPoolDropsTheOldestAndKeepsSpawnOrder) {
    // Room for four texts, so spawning six pushes out "0" and "1".
    CombatText texts(4);
    for (int i = 0; i < 6; ++i) {
        texts.spawn(std::to_string(i), Vec2{}, "enemy-damage");
        texts.advance(0.01f);
    }
    ASSERT_EQ(texts.texts().size(), 4u);
    EXPECT_EQ(texts.texts().front().text, "2");
    EXPECT_EQ(texts.texts().back().text, "5");

    // Older texts expire first; the survivors keep their order.
    texts.advance(texts.style("enemy-damage").lifetime - 0.025f);
    // Before the long advance, texts "2" to "5" were 0.04, 0.03, 0.02 and 0.01 old. Adding the
    // lifetime less 0.025 takes "2" and "3" past their end by 0.015 and 0.005, while "4" and "5"
    // still have 0.005 and 0.015 left.
    ASSERT_EQ(texts.texts().size(), 2u);
    EXPECT_EQ(texts.texts()[0].text, "4");
    EXPECT_EQ(texts.texts()[1].text, "5");
}

class EffectsScene : public render_test::CameraScene {};

TEST_F(EffectsScene, TextsFollowScaledTimeAndDrawAboveTheWorld) {
    // As a system of the scene the texts are advanced by the app's steps, so this test never calls
    // advance itself.
    auto& texts = app.scene().add_system<CombatText>();
    texts.spawn("MISS", engine::Vec3{0.0f, 0.0f, 0.0f}, "dodge");
    // The view reaches only 2.8 units to each side of the origin, so a text at x = 40 is alive but
    // must not reach the queue.
    texts.spawn("far away", Vec2{40.0f, 0.0f}, "heal");
    app.time().set_time_scale(0.0f);
    app.step_seconds(2.0f);
    EXPECT_EQ(texts.texts().size(), 2u) << "paused battles keep their texts";

    engine::RenderQueue queue;
    queue.build(app.scene(), *camera);
    ASSERT_EQ(queue.items().size(), 1u) << "the far text is culled";
    const engine::DrawItem& item = queue.items()[0];
    EXPECT_EQ(item.kind, engine::DrawKind::text);
    EXPECT_EQ(item.text, "MISS");
    EXPECT_EQ(item.sorting_layer, engine::RenderQueue::combat_text_layer);
    EXPECT_FLOAT_EQ(item.text_height, texts.style("dodge").height);

    app.time().set_time_scale(1.0f);
    // Time runs again, and only the dodge text may expire. This needs the heal style to outlive
    // the dodge style by more than the extra 0.1 seconds.
    app.step_seconds(texts.style("dodge").lifetime + 0.1f);
    EXPECT_EQ(texts.texts().size(), 1u);
    app.step_seconds(texts.style("heal").lifetime);
    EXPECT_TRUE(texts.texts().empty());
}

TEST_F(EffectsScene, BurstExpiresWithinItsLifetimeAndLeavesGameRandomnessAlone) {
    engine::random().seed(5);
    engine::GameObject& spark = app.scene().create_object("spark");
    spark.transform().set_position({1.0f, 1.0f, 0.0f});
    // The argument seeds the burst's own generator, which keeps its particles reproducible and
    // apart from the global one.
    auto& burst = spark.add_component<engine::ParticleBurst>(42);
    burst.settings().max_particles = 20;
    burst.settings().lifetime_min = 0.2f;
    burst.settings().lifetime_max = 0.4f;
    burst.emit(30);
    EXPECT_EQ(burst.particles().size(), 20u) << "capped";

    app.step_frames(1);  // starts the component
    // Paused only after the component has started, so the particle count holds because time stands
    // still and not because nothing has begun to run.
    app.time().set_time_scale(0.0f);
    app.step_seconds(1.0f);
    EXPECT_EQ(burst.particles().size(), 20u) << "frozen while paused";

    app.time().set_time_scale(1.0f);
    // Well under the shortest lifetime of 0.2, so the particles have moved, faded and shrunk but
    // none should have expired.
    app.step_seconds(0.1f);
    for (const engine::Particle& p : burst.particles()) {
        EXPECT_NE(p.position, (Vec2{1.0f, 1.0f})) << "every particle moved out";
        EXPECT_LT(burst.color_of(p).a, 1.0f);
        EXPECT_LT(burst.size_of(p), burst.settings().size_start);
    }
    engine::RenderQueue queue;
    queue.build(app.scene(), *camera);
    EXPECT_EQ(queue.items().size(), burst.particles().size());

    // Together with the 0.1 seconds above this passes the longest lifetime of 0.4. The same queue
    // is then built again, which must drop the items of the earlier build.
    app.step_seconds(0.35f);
    EXPECT_FALSE(burst.alive());
    queue.build(app.scene(), *camera);
    EXPECT_TRUE(queue.items().empty());

    // The next global draw must equal the first draw of a fresh generator with the same seed,
    // which fails if emitting or simulating used the global one.
    engine::Random untouched(5);
    EXPECT_EQ(engine::random().range(0, 1 << 30), untouched.range(0, 1 << 30));
}

TEST(ParticleBurstSeed, SameSeedSameBurst) {
    engine::Scene scene;
    // Builds a burst and simulates it directly, without an app or frames. The scene owns the
    // components and the returned references are used side by side, so they must stay valid while
    // further objects are added.
    auto make = [&](std::uint64_t seed) -> engine::ParticleBurst& {
        auto& b = scene.create_object("b").add_component<engine::ParticleBurst>(seed);
        b.emit_at({0.0f, 0.0f}, 8);
        b.simulate(0.05f);
        return b;
    };
    auto& a = make(7);
    auto& b = make(7);
    auto& c = make(8);
    for (std::size_t i = 0; i < a.particles().size(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    // The same seed must match exactly for each particle, but for another seed one differing
    // particle is proof enough.
    EXPECT_NE(a.particles()[0].position, c.particles()[0].position);
}

}  // namespace
