/*
 * Runs real monster code in a headless scene against fakes that keep what the monsters ask of
 * them. MonsterBattle joins FakeBattle to FakeCrowd, loads the rows and creates the robot and the
 * CrowdDriver; spawn then builds a monster, initialises it with those fakes and puts it on
 * spawned_enemy. When a test steps the app, the driver walks that list and steps its monsters, and
 * their calls to the battle or the spawner end up in vectors and counters for the test to read. A
 * monster that is not on the list gets no crowd step.
 */
#pragma once
// A battle for monster tests: a recording battle manager and spawner, the robot,
// monsters built like their templates (body, box, sprite, HP bar, animator) from
// the fixture rows, and a driver that runs the crowd passes the way the spawner does.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_context_stub.hpp"
#include "combat/battle_context.hpp"
#include "combat/bullet_e.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "data/monster_inform.hpp"
#include "data/player_data.hpp"
#include "data/table_reader.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_controller.hpp"
#include "platform/base/csv.hpp"
#include "platform/base/resources.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace enemy_test {

using chipstorm::EnemyMonster;
using chipstorm::MonsterInform;
using chipstorm::ObjHandle;

// The defaulted comparison lets a test check a whole hit, or a vector of hits, in one EXPECT_EQ.
struct RobotHit {
    int dmg;
    float slow;
    bool distance;
    int type;
    bool operator==(const RobotHit&) const = default;
};

struct Death {
    int id;
    bool boss;
    bool spawned;
};

// Without the environment variable the path is relative, so the tests must then be started from
// the directory that holds tests/fixtures.
inline std::filesystem::path fixtures() {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    return std::filesystem::path(root ? root : "tests/fixtures") / "combat";
}

// A file that cannot be loaded becomes an empty text here. A wrong name therefore shows up later,
// as rows missing from a table.
inline engine::CsvTable fixture_csv(const std::string& m_name) {
    engine::Resources res(fixtures());
    return engine::CsvTable::parse(res.load_text(m_name).value_or(""));
}

// The battle manager as the monsters see it; every call they make is recorded.
class FakeBattle : public combat_test::BattleContextStub {
public:
    float robot_hp = 100;
    float def_reduce = 0;
    std::vector<Death> deaths;
    std::vector<RobotHit> robot_hits;
    std::vector<int> tutorial_steps;
    int boss_bar_refreshes = 0, boss_dies = 0, bc_clears = 0, epic_clears = 0;
    // get_ebullet ignores the kind it is asked for, so a test fills this pool with the shots it
    // expects to be used.
    std::vector<ObjHandle> ebullets;  // one pool for every kind
    std::vector<ObjHandle> impacts;

    FakeBattle() {
        // Keeps ordinary kills from recording a tutorial step; a test that wants one sets 0 before
        // the kill.
        record.tut_state = 1;
        // The skill table comes from the fixtures too, so the clocks, amounts and ranges in the
        // skill tests follow monster_skill.csv.
        chipstorm::table_reader::read_monster_skills(fixture_csv("monster_skill.csv"), skills);
    }

    void monster_die(const MonsterInform& m, engine::Vec3, bool b, bool s) override {
        deaths.push_back({m.id, b, s});
    }
    void boss_refreshHP() override { ++boss_bar_refreshes; }
    ObjHandle get_ebullet(int) override { return first_free(ebullets); }
    ObjHandle get_ebullet_impact(int) override { return first_free(impacts); }
    void boss_die() override { ++boss_dies; }
    void bc_clear() override { ++bc_clears; }
    void epic_clear() override { ++epic_clears; }
    // Only records the hit and returns 1 whatever the damage. robot_hp does not go down, so a test
    // that needs a weak or dead robot sets it directly.
    int player1_dmg_event(int d, float s, bool f, int t) override {
        robot_hits.push_back({d, s, f, t});
        return 1;
    }
    float player1_current_hp() const override { return robot_hp; }
    float target_def_reduce() const override { return def_reduce; }
    void tutorial_OnClick(int m) override { tutorial_steps.push_back(m); }

private:
    // Returns the first live object that is switched off, or an empty handle when there is none.
    // It does not switch the object on: until the caller does, a second call returns the same one.
    // Handles of destroyed objects are passed over.
    static ObjHandle first_free(const std::vector<ObjHandle>& pool) {
        for (const auto& h : pool)
            if (h && !h->active_self()) return h;
        return {};
    }
};

struct SplitCall {
    int id;
    ObjHandle point;
};

class FakeCrowd : public chipstorm::CrowdContext {
public:
    FakeBattle* battle = nullptr;
    std::vector<SplitCall> splits;
    EnemyMonster* heal_target = nullptr;
    std::vector<float> heal_ranges;  // of every findHealMonster call

    chipstorm::BattleContext* battle_context() override { return battle; }
    // Compares addresses, so just the handle that resolves to this very monster goes, even when
    // others share its id.
    void remove_spawned_enemy(const EnemyMonster& m) override {
        std::erase_if(spawned_enemy, [&](const auto& h) { return h.get() == &m; });
    }
    // The range is noted before the answer, so a search that finds nobody is counted as well.
    EnemyMonster* findHealMonster(engine::Vec3, float m_range) override {
        heal_ranges.push_back(m_range);
        return heal_target;
    }
    void SpawnMonster(int, ObjHandle, engine::Handle<EnemyMonster>) override {}
    // Records the request and creates nothing, so spawned_enemy does not grow when a divider dies.
    void SpawnDevideMonster(int id, ObjHandle point) override { splits.push_back({id, point}); }
    engine::Vec3 get_monster_spawn_point() override { return {}; }
};

inline const chipstorm::MonsterTints test_tints{{0.5f, 0.8f, 1, 1}, {1, 0.5f, 0.4f, 1}, {0.6f, 1, 0.5f, 1}};

// Runs the two crowd passes over the spawned list, as the spawner does.
class CrowdDriver : public engine::ComponentOf<CrowdDriver> {
public:
    // Both passes use this without a null check, so it has to be set before the first frame;
    // MonsterBattle does so in the same statement that adds the component.
    FakeCrowd* crowd = nullptr;
    void late_update() override {
        // Walks a copy of the list, because a monster killed during its step is erased from
        // spawned_enemy, which would invalidate the iteration. The handle is resolved at each
        // turn, since an earlier step may have destroyed that monster.
        for (auto h : std::vector(crowd->spawned_enemy))
            if (auto* m = h.get()) m->crowd_late_step(time().delta_time(), test_tints);
    }
    void fixed_update() override {
        for (auto h : std::vector(crowd->spawned_enemy))
            if (auto* m = h.get()) m->crowd_physics_step(time().delta_time());
    }
};

inline std::shared_ptr<const engine::AnimatorController> monster_controller() {
    // Parsed on the first call and then shared by all animators of the run, which is possible
    // because the controller is const. Its one state has no transitions, so setting parameters
    // never leaves idle.
    static const auto controller = std::make_shared<const engine::AnimatorController>(
        engine::controller_from_json(engine::Json::parse(R"({
        "parameters": [{"name": "alive", "type": "bool", "default": true}, {"name": "move", "type": "bool"},
                       {"name": "charge_attack", "type": "bool"}, {"name": "dmg"}, {"name": "atk"},
                       {"name": "shockwave"},
                       {"name": "heal_skill"}, {"name": "shot_beam"}],
        "states": [{"name": "idle", "length": 0.5, "loop": true}]})")));
    return controller;
}

class MonsterBattle : public ::testing::Test {
protected:
    engine::HeadlessApp app;
    FakeBattle battle;
    FakeCrowd crowd;
    chipstorm::MonsterInformData rows;
    engine::GameObject* robot = nullptr;

    MonsterBattle() {
        crowd.battle = &battle;
        chipstorm::table_reader::read_monsters(fixture_csv("monster.csv"), rows);
        // texts() reads this system without a null check, and the floating numbers of the monsters
        // are collected in it.
        app.scene().add_system<engine::CombatText>();
        robot = &app.scene().create_object("robot");
        robot->set_tag("player1");
        app.scene().create_object("crowd").add_component<CrowdDriver>().crowd = &crowd;
    }

    const MonsterInform& row(int m_id) const {
        for (const auto& r : rows.monsters)
            if (r.id == m_id) return r;
        // ADD_FAILURE marks the test as failed but lets it run on, so the function still has to
        // return a reference; an ASSERT would need a void function.
        ADD_FAILURE() << "no fixture row " << m_id;
        return rows.monsters.front();
    }

    // A monster built like its template; with_anim adds the animator (state length 0.5 s).
    EnemyMonster& spawn(int m_id, engine::Vec3 m_pos = {}, bool m_boss = false, bool m_with_anim = false) {
        auto& obj = app.scene().create_object("monster" + std::to_string(m_id));
        obj.set_tag("enemy");
        obj.transform().set_position(m_pos);
        auto& body = obj.add_component<engine::Rigidbody2D>(engine::BodyType::dynamic);
        // A dynamic body would otherwise fall during the steps, and contacts could turn it.
        // Without both settings positions would drift away from what the tests set.
        body.set_gravity_scale(0);
        body.set_fixed_rotation(true);
        obj.add_component<engine::BoxCollider2D>(engine::Vec2{0.8f, 0.8f});
        auto& sprite = obj.add_component<engine::SpriteRenderer>();
        // The bar is three levels deep, hp_bar, back, fill. The monster keeps only the fill, and
        // bar_of climbs two parents from it to reach hp_bar.
        auto& bar = app.scene().create_object("hp_bar", &obj);
        auto& back = app.scene().create_object("back", &bar);
        auto& fill = app.scene().create_object("fill", &back);
        auto& m = obj.add_component<EnemyMonster>();
        // These handles are wired by hand where a prefab would resolve them, and this is done
        // before InitMonster so that it finds the monster complete.
        m.rb = body.handle_as<engine::Rigidbody2D>();
        m.my_sprite_r = sprite.handle_as<engine::SpriteRenderer>();
        m.hp_fill_tr = fill.handle();
        if (m_with_anim) {
            m.my_anim =
                obj.add_component<engine::Animator>(monster_controller()).handle_as<engine::Animator>();
        }
        m.InitMonster(row(m_id), &crowd, robot->handle(), m_boss, false);
        auto handle = m.handle_as<EnemyMonster>();
        // A boss goes on both lists: spawned_enemy gets it its crowd steps, and boss_obj is what
        // the chapter's end is checked against.
        crowd.spawned_enemy.push_back(handle);
        if (m_boss) battle.boss_obj.push_back(handle);
        return m;
    }

    static engine::GameObject* bar_of(const EnemyMonster& m) { return m.hp_fill_tr->parent()->parent(); }

    // Gives each floating text as its words, a slash and the name of its style, so one comparison
    // covers both.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        auto* ct = app.scene().system<engine::CombatText>();
        for (const auto& t : ct->texts()) out.push_back(t.text + "/" + ct->styles()[t.style].name);
        return out;
    }

    // A pooled object with a trigger circle and the given component, inactive; its
    // body is kinematic like the shipped shot templates.
    template <class C>
    C& pooled(const std::string& m_name, std::vector<ObjHandle>& m_pool) {
        auto& obj = app.scene().create_object(m_name);
        // The trigger circle reports overlaps without pushing, and the kinematic body is not moved
        // by gravity or contacts.
        obj.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        obj.add_component<engine::CircleCollider2D>(0.3f).set_trigger(true);
        auto& c = obj.add_component<C>();
        // first_free hands out inactive objects only, so the object has to be switched off before
        // it can be drawn from the pool.
        obj.set_active(false);
        m_pool.push_back(obj.handle());
        return c;
    }
};

}  // namespace enemy_test
