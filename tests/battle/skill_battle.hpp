#pragma once
// A battle on the shipped tables and templates for monster skill tests: the
// timetable stopped and the field cleared, the robot standing still, and one
// monster or boss placed from its own template with only the skill rows of one
// type, tough enough for the robot's gun and not stunned by it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm::test {

class SkillBattle {
public:
    engine::HeadlessApp app{options()};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    std::unique_ptr<BattleScenario> battle;

    SkillBattle() {
        engine::register_engine_components(registry);
        register_enemy_components(registry);
        register_player1_components(registry);
        register_battle_components(registry);
        prefabs = std::make_unique<engine::PrefabLibrary>(
            registry, engine::Resources(engine::Resources::default_root()));
        dm.LoadStaticData();
        BattleScenarioOptions o;
        o.prefabs = prefabs.get();
        battle = std::make_unique<BattleScenario>(app.scene(), dm, o);
        pm().initPlay(false, false, false);
        pm().set_pause(false);
        app.step_seconds(4.0f);  // past the robot's start-up grace
        es().end_spawner();
        es().clearSpawner();
        app.step_frames(1);
    }

    PlayManager& pm() { return battle->play_manager(); }
    EnemySpawner& es() { return battle->spawner(); }
    engine::Vec3 robot_at() const { return battle->play_manager().player1_obj->transform().position(); }
    void put_robot(engine::Vec3 m_at) { pm().player1_obj->transform().set_position(m_at); }
    const SkillTally::Entry& tally(int m_type) { return pm().skill_tally.by_type[m_type]; }

    // The first row, monsters before bosses, with a skill of the type.
    const MonsterInform* row_with(int m_type, bool& m_boss) const {
        const auto& skills = dm.monsterSkillInformData.monster_skills;
        const auto has = [&](const MonsterInform& r) {
            for (int id : {r.skill_id1, r.skill_id2, r.skill_id3})
                if (id >= 0 && static_cast<std::size_t>(id) < skills.size() && skills[id].type == m_type)
                    return true;
            return false;
        };
        for (const auto& r : dm.monsterInformData.monsters)
            if (has(r)) return m_boss = false, &r;
        for (const auto& r : dm.bossInformData.monsters)
            if (has(r)) return m_boss = true, &r;
        return nullptr;
    }

    // A monster from the row's own template, tough and without contact hits, keeping only
    // its skills of m_type; awake and added to the crowd.
    EnemyMonster* place(const MonsterInform& m_row, bool m_boss, engine::Vec3 m_at, int m_type) {
        const std::string name = m_boss
                                     ? "battle/boss_" + std::to_string(m_row.id - EnemyMonster::first_boss_id)
                                     : "battle/monster_" + std::to_string(m_row.id);
        auto made = prefabs->instantiate(app.scene(), name, &es().game_object());
        EXPECT_TRUE(made) << (made ? "" : made.error().text());
        if (!made) return nullptr;
        engine::GameObject& obj = *made.object();
        obj.transform().set_position(m_at);
        obj.set_active(true);
        auto* m = obj.get_component<EnemyMonster>();
        m->InitMonster(m_row, &es(), pm().player1_obj, false, false);
        std::erase_if(m->my_skills, [&](const MonsterSkillInform& s) { return s.type != m_type; });
        m->skill_timers.assign(m->my_skills.size(), 0.0f);
        m->max_hp = m->current_hp = 200000;
        m->my_monster_inform.collision_interval = 1e9f;
        m->dmg_stun_amount = 0;
        m->flower_state = false;
        if (m->my_anim) m->my_anim->set_bool("move", true);
        es().spawned_enemy.push_back(m->handle_as<EnemyMonster>());
        return m;
    }
    EnemyMonster* place_with(int m_type, engine::Vec3 m_offset) {
        bool boss = false;
        const MonsterInform* row = row_with(m_type, boss);
        EXPECT_NE(row, nullptr) << "no shipped row uses skill type " << m_type;
        return row ? place(*row, boss, robot_at() - m_offset, m_type) : nullptr;
    }

private:
    static engine::HeadlessApp::Options options() {
        engine::HeadlessApp::Options o;
        o.seed = 7;
        return o;
    }
};

}  // namespace chipstorm::test
