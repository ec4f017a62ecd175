/*
 * Gives combat tests a concrete BattleContext whose operations do nothing and answer with zero,
 * false, an empty string, an empty handle or a null pointer. A test double derives from it and
 * overrides just the operations it counts or steers. State sits in the player record and the skill
 * table, which the test fills in and the code under test reads through const references, and in
 * the pause flag, which set_pause stores.
 */
#pragma once
// A battle manager that does nothing: a test double overrides only what its
// test watches, and a new operation on BattleContext is stubbed here once.

#include <string>

#include "combat/battle_context.hpp"
#include "data/monster_inform.hpp"
#include "data/player_data.hpp"

namespace combat_test {

class BattleContextStub : public chipstorm::BattleContext {
public:
    // Handed out by reference, so a change made here by a test, such as record.statusOn = false,
    // shows up in later reads. The stub has to outlive whatever keeps such a reference.
    chipstorm::PlayerData record;
    chipstorm::MonsterSkillInformData skills;

    const chipstorm::PlayerData& player_data() const override { return record; }
    const chipstorm::MonsterSkillInformData& monster_skill_table() const override { return skills; }
    void monster_die(const chipstorm::MonsterInform&, engine::Vec3, bool, bool) override {}
    void boss_refreshHP() override {}
    void drone_hide() override {}
    int getLevel() const override { return 0; }
    bool refreshEXP() override { return false; }
    void levelup_event() override {}
    void set_pause(bool m_flag) override { pause_flag = m_flag; }
    void set_got_rd(int, int) override {}
    // An empty handle tests false. A double whose test needs a bullet in flight has to override
    // the getter and return a pooled object.
    chipstorm::ObjHandle get_pbullet(int, engine::Vec3, engine::Quat) override { return {}; }
    chipstorm::ObjHandle get_pbullet_m(int, engine::Vec3, engine::Quat) override { return {}; }
    chipstorm::ObjHandle get_pbullet_i(int, engine::Vec3, engine::Quat) override { return {}; }
    chipstorm::ObjHandle get_ebullet(int) override { return {}; }
    chipstorm::ObjHandle get_ebullet_impact(int) override { return {}; }
    chipstorm::ObjHandle get_targetpos_obj_tr() override { return {}; }
    chipstorm::ObjHandle get_medi_obj(int) override { return {}; }
    void spawn_ruby_obj(engine::Vec3) override {}
    void spawn_ruby2_obj(engine::Vec3) override {}
    void spawn_ruby_up_obj(engine::Vec3) override {}
    void spawn_ruby2_up_obj(engine::Vec3) override {}
    void open_field_obj(engine::GameObject&) override {}
    void arrived_rocket() override {}
    chipstorm::DataManager* data_manager() override { return nullptr; }
    chipstorm::CrowdContext* enemy_spawner() override { return nullptr; }
    int current_chapter_num() const override { return 0; }
    bool chapter_clear_panel_shown() const override { return false; }
    std::string weapon_sprite(int, int, int) const override { return {}; }
    void gameover_event() override {}
    void new_artifact_event() override {}
    void show_event_panel() override {}
    void boss_die() override {}
    void bc_clear() override {}
    void epic_clear() override {}
    int player1_dmg_event(int, float, bool, int) override { return 0; }
    float player1_current_hp() const override { return 0; }
    float target_def_reduce() const override { return 0; }
    void tutorial_OnClick(int) override {}
};

}  // namespace combat_test
