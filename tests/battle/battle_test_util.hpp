#pragma once
// A battle on the fixture tables: a seeded headless app, a DataManager, the
// battle world of BattleScenario and the small chapters of tests/fixtures/battle.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/battle_scenario.hpp"
#include "data/data_json.hpp"
#include "platform/core/harness.hpp"

namespace chipstorm::test {

inline std::filesystem::path fixtures_root() {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    return std::filesystem::path(root ? root : "tests/fixtures");
}

inline MonsterInform monster_row(int m_id, int m_hp, int m_exp = 7) {
    MonsterInform row;
    row.id = m_id;
    row.hp = m_hp;
    row.move_speed = 2;
    row.exp = m_exp;
    return row;
}

inline engine::HeadlessApp::Options seeded(std::uint64_t m_seed) {
    engine::HeadlessApp::Options options;
    options.seed = m_seed;
    return options;
}

class BattleFixture {
public:
    engine::HeadlessApp app{seeded(42)};
    DataManager dm{engine::Resources(fixtures_root() / "data" / "tables"), engine::make_memory_store()};
    std::unique_ptr<BattleScenario> battle;

    BattleFixture() {
        dm.LoadStaticData();
        std::ifstream in(fixtures_root() / "battle" / "chapters.json");
        dm.chapterInformData = engine::Json::parse(in).get<chapterInformData>();
        // Tough enough that the robot's gun never thins the counted crowd.
        dm.monsterInformData.monsters = {monster_row(0, 1000000), monster_row(1, 1000000)};
        dm.bossInformData.monsters.clear();
        for (int b = 0; b < 30; ++b)
            dm.bossInformData.monsters.push_back(monster_row(1000 + b, 1000 + 2 * b + 1, 0));
        battle = std::make_unique<BattleScenario>(app.scene(), dm);
    }

    PlayManager& pm() { return battle->play_manager(); }
    EnemySpawner& es() { return battle->spawner(); }
    Player1Data& snapshot() { return dm.myPlayerData.player1_data; }

    // A fresh run of chapter m_chapter with the robot at the origin.
    void start_run(int m_chapter, bool m_load = false) {
        dm.myPlayerData.current_chapter = m_chapter;
        pm().initPlay(m_load, false, false);
        pm().set_pause(false);  // the level-up panel does not exist here
    }
};

}  // namespace chipstorm::test
