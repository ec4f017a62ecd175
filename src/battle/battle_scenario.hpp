#pragma once
// A battle world built in code: the battle manager, the spawner, every pool
// with its template, the robot and one template per monster and boss row.
// The headless tools, the benchmark and the tests all run on it, so they share
// one set-up; the rendered game builds the same tree from its prefabs.

#include <memory>

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "platform/core/scene.hpp"

namespace engine {
class PrefabLibrary;
}

namespace chipstorm {

struct BattleScenarioOptions {
    float arena_half_size = 30;  // the spawn area is a square of this half-size around the origin
    float monster_radius = 0.4f;
    float robot_radius = 0.5f;
    // With a library, the templates, the arena and a following camera come from the
    // battle prefabs (the rendered game); without, plain shapes are built in code.
    engine::PrefabLibrary* prefabs = nullptr;
    // The game scene's own world node and battle manager, when the battle is built into it.
    engine::GameObject* world = nullptr;
    PlayManager* play_manager = nullptr;
};

class BattleScenario {
public:
    BattleScenario(engine::Scene& m_scene, DataManager& m_dM, BattleScenarioOptions m_options = {});

    // A chapter run as the lobby's play button starts it: the run, then the chapter's track.
    void start_chapter(int m_chapter);

    PlayManager& play_manager() { return *pM_; }
    EnemySpawner& spawner() { return *eS_; }
    engine::GameObject& world() { return *world_; }
    // The inactive node holding every template.
    engine::GameObject& templates() { return *templates_; }

private:
    engine::GameObject& make_pool(const std::string& m_name, const std::string& m_tag, int m_layer);
    engine::GameObject& make_robot_template();
    engine::GameObject& make_monster_template(const std::string& m_name);
    void make_walls();
    void make_bullet_template(engine::GameObject& m_pool);
    // A kinematic body with a trigger circle, so the robot's touch finds it.
    void make_touchable(engine::GameObject& m_obj, float m_radius);
    // The prefab's template in place of the code-built one, when the library has it.
    void use_prefab(ObjHandle& m_slot, const std::string& m_name);
    void use_prefabs();
    // Sound and the on-screen stick when the scene has none (a battle without the lobby).
    void use_presentation();
    void wire_hud(engine::GameObject& m_hud);

    engine::Scene& scene_;
    DataManager& dM_;
    BattleScenarioOptions options_;
    engine::GameObject* world_ = nullptr;
    engine::GameObject* templates_ = nullptr;
    PlayManager* pM_ = nullptr;
    EnemySpawner* eS_ = nullptr;
};

}  // namespace chipstorm
