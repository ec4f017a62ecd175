/*
 * Checks that the world's layer matrix decides which pairs meet, for a trigger against a solid and
 * for two solids. The first test builds a new scene for each table row, switches layer pairs off,
 * assigns the layers and runs one step; the second keeps one scene and changes the matrix and a
 * layer between steps. The Log is declared before the scene, so it outlives the recorder that
 * writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_util.hpp"

using engine::BodyType;
using engine::GameObject;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;
using Log = std::vector<std::string>;

namespace {

struct LayerCase {
    int bullet_layer;
    int monster_layer;
    std::vector<std::pair<int, int>> off;  // layer pairs switched off
    bool meet;
};

TEST(PhysicsLayerMatrix, DecidesWhichTriggersAndSolidsMeet) {
    const std::vector<LayerCase> cases = {
        {0, 0, {}, true},
        {3, 9, {{3, 9}}, false},
        {9, 3, {{3, 9}}, false},      // symmetric
        {31, 17, {{17, 31}}, false},  // beyond Box2D's 16 filter bits
        {31, 17, {{16, 31}}, true},
        {5, 5, {{5, 5}}, false},
        {5, 6, {{5, 5}, {6, 6}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bullet_layer) + " vs " + std::to_string(c.monster_layer));
        Log log;
        PhysicsScene ps;
        for (auto [a, b] : c.off) ps.world.set_layer_collision(a, b, false);
        GameObject& bullet = ps.body("bullet", {0.0f, 0.0f}, BodyType::kinematic, 0.3f, true);
        GameObject& monster = ps.body("monster", {0.5f, 0.0f}, BodyType::dynamic, 0.3f);
        // Two solids overlapping: they push apart only if their layers meet.
        GameObject& m2 = ps.body("m2", {0.9f, 0.0f}, BodyType::dynamic, 0.3f);
        bullet.set_layer(c.bullet_layer);
        monster.set_layer(c.monster_layer);
        // m2 shares the bullet's layer, so one matrix entry governs both of the monster's pairs.
        // The bullet is a trigger and cannot push, so a shifted monster means m2 pushed it: their
        // centres are 0.4 apart while the radii add up to 0.6.
        m2.set_layer(c.bullet_layer);
        monster.add_component<ContactRecorder>(log);
        ps.step();
        EXPECT_EQ(!log.empty(), c.meet);
        EXPECT_EQ(monster.transform().position().x != 0.5f, c.meet);
    }
}

TEST(PhysicsLayerMatrix, SwitchingOffATouchingPairEndsIt) {
    Log log;
    PhysicsScene ps;
    GameObject& bullet = ps.body("bullet", {0.0f, 0.0f}, BodyType::kinematic, 0.3f, true);
    GameObject& monster = ps.body("monster", {0.5f, 0.0f}, BodyType::dynamic, 0.3f);
    monster.add_component<ContactRecorder>(log);
    bullet.set_layer(4);
    ps.step();
    ASSERT_EQ(log, (Log{"monster+bullet"}));
    // The monster was given no layer and sits on 0, so this entry is the one for the touching
    // pair.
    ps.world.set_layer_collision(0, 4, false);
    ps.step();
    EXPECT_EQ(log, (Log{"monster+bullet", "monster-bullet"}));
    // An object moved to a layer that meets again enters again.
    bullet.set_layer(7);
    ps.step(2);
    EXPECT_EQ(log, (Log{"monster+bullet", "monster-bullet", "monster+bullet"}));
}

}  // namespace
