// Each comfort option changes the battle frame it is about: the same seeded
// hit drawn with the option off and on.

#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "screens/comfort_render.hpp"

namespace chipstorm::screens_test {
namespace {

using Act = std::function<void(BattleFrame&)>;

engine::RgbaImage frame_with(const AccessibilityOptions& m_options, const Act& m_act) {
    BattleFrame battle(m_options);
    m_act(battle);
    return battle.draw();
}

// A hit on the robot, drawn in the middle of its flash and shake.
void hit_robot(BattleFrame& m_battle) {
    auto* robot = m_battle.battle->play_manager()._player1.get();
    ASSERT_NE(robot, nullptr);
    robot->invincible_time = 0;  // the run's opening grace
    robot->dodge_rate = 0;
    ASSERT_EQ(robot->dmg_event(static_cast<int>(robot->max_hp * 0.5f), 0, false, 0), 1);
    m_battle.app.step_frames(2);
}

// A monster beside the robot, hit once so its bar shows, and the robot hurt a little.
void show_bars(BattleFrame& m_battle) {
    auto& spawner = m_battle.battle->spawner();
    const auto& rows = m_battle.dm.monsterInformData.monsters;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.type == MONSTER_TYPE::BASIC; });
    ASSERT_NE(row, rows.end());
    auto& at = m_battle.app.scene().create_object("at");
    at.transform().set_position(m_battle.battle->play_manager().player1_obj->transform().position() +
                                engine::Vec3{1.2f, 0.8f, 0});
    spawner.SpawnMonster(static_cast<int>(row - rows.begin()), at.handle(), {});
    m_battle.app.step_frames(2);
    ASSERT_FALSE(spawner.spawned_enemy.empty());
    auto* monster = spawner.spawned_enemy.front().get();
    monster->move_speed = 0;
    monster->dmg_event(1, false, false, 0, 0, 0);
    m_battle.app.step_frames(30);  // past any hit flash
}

struct OptionCase {
    const char* name;
    AccessibilityOptions off;
    AccessibilityOptions on;
    void (*act)(BattleFrame&);
};

AccessibilityOptions with(bool m_shake, bool m_reduce, bool m_safe) {
    AccessibilityOptions o;
    o.screen_shake = m_shake;
    o.reduce_flash = m_reduce;
    o.safe_palette = m_safe;
    return o;
}

class ComfortBattleFrame : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ComfortBattleFrame, TheOptionChangesTheFrameAndNothingElseDoes) {
    const auto& c = GetParam();
    const auto off = frame_with(c.off, c.act);
    const auto again = frame_with(c.off, c.act);
    const auto on = frame_with(c.on, c.act);
    ASSERT_FALSE(off.empty());
    EXPECT_EQ(differing_pixels(off, again), 0) << "the seeded battle does not repeat";
    EXPECT_GT(differing_pixels(off, on), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ComfortBattleFrame,
    ::testing::Values(OptionCase{"shake", with(true, false, false), with(false, false, false), hit_robot},
                      OptionCase{"flash", with(false, false, false), with(false, true, false), hit_robot},
                      OptionCase{"palette", with(true, false, false), with(true, false, true), show_bars}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::screens_test
