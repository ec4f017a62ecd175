// The skills' telegraphs and projectiles draw on the battle frame: each part of a
// skill shown beside the robot changes the pixels it covers.

#include <cstdlib>

#include "battle/enemy_spawner.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/enemy_monster.hpp"
#include "data/monster_skill_rules.hpp"
#include "screens/comfort_render.hpp"

namespace chipstorm::screens_test {
namespace {

using Show = void (*)(BattleFrame&, EnemyMonster&);

// One row per drawn part: which boss to look for, and how to make the part visible on it or in the
// battle.
struct ArtCase {
    const char* name;
    int skill;  // the boss is the first one with a skill of this type
    Show show;
};

// An empty handle is passed over without a crash; the part then stays hidden and the pixel count
// fails the test.
void show_object(const ObjHandle& m_obj) {
    if (auto* obj = m_obj.get()) obj->set_active(true);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer Show. Parts
// that belong to the boss are only switched on, while the marker and the bomb come from the play
// manager and must also be placed, 1.5 units below the robot.
const ArtCase cases[] = {
    {"jump_marker", skill_type::JUMP, [](BattleFrame&, EnemyMonster& m) { show_object(m.etc_tr); }},
    {"shock_wave", skill_type::JUMP,
     [](BattleFrame&, EnemyMonster& m) { m.shock_bullet_splash->game_object().set_active(true); }},
    {"vacuum", skill_type::VACUUM, [](BattleFrame&, EnemyMonster& m) { show_object(m.etc2_tr); }},
    {"guard", skill_type::INVINCIBLE,
     [](BattleFrame&, EnemyMonster& m) { show_object(m.invincible_effect_obj); }},
    {"beam", skill_type::BEAM,
     [](BattleFrame&, EnemyMonster& m) { m.beam_bullet_splash->game_object().set_active(true); }},
    {"charge_marker", skill_type::MARKED_CHARGE,
     [](BattleFrame& b, EnemyMonster&) {
         ObjHandle marker = b.battle->play_manager().get_targetpos_obj_tr();
         marker->transform().set_position(b.battle->play_manager().player1_obj->transform().position() +
                                          engine::Vec3{0, -1.5f, 0});
         marker->set_active(true);
     }},
    {"bomb", skill_type::THROW,
     [](BattleFrame& b, EnemyMonster&) {
         ObjHandle bomb = b.battle->play_manager().get_ebullet(4);
         bomb->transform().set_position(b.battle->play_manager().player1_obj->transform().position() +
                                        engine::Vec3{0, -1.5f, 0});
         bomb->set_active(true);
     }},
};

class SkillArt : public ::testing::TestWithParam<ArtCase> {};

// A boss of the skill beside the robot, held still, drawn without and with the part.
engine::RgbaImage frame(const ArtCase& m_case, bool m_with_part) {
    // Each call builds its own battle and steps it equally often, so the two images differ by the
    // part alone.
    BattleFrame b(AccessibilityOptions{});
    PlayManager& pm = b.battle->play_manager();
    // Stops the spawner before clearing it, so no new monster can walk into only one of the
    // images.
    b.battle->spawner().end_spawner();
    b.battle->spawner().clearSpawner();
    const auto& skills = b.dm.monsterSkillInformData.monster_skills;
    const auto& bosses = b.dm.bossInformData.monsters;
    std::size_t boss = 0;
    const auto has = [&](const MonsterInform& r) {
        // A negative id marks an empty skill slot and must be ruled out before it is used as an
        // index.
        for (int id : {r.skill_id1, r.skill_id2, r.skill_id3})
            if (id >= 0 && skills[id].type == m_case.skill) return true;
        return false;
    };
    while (boss < bosses.size() && !has(bosses[boss])) ++boss;
    EXPECT_LT(boss, bosses.size());
    // The index in the boss table also names the prefab: the entry at 3 is built from
    // battle/boss_3, so the two must keep the same order.
    auto made = b.prefabs.instantiate(b.app.scene(), "battle/boss_" + std::to_string(boss));
    EXPECT_TRUE(made);
    engine::GameObject& obj = *made.object();
    obj.transform().set_position(pm.player1_obj->transform().position() + engine::Vec3{-2.5f, 1.5f, 0});
    obj.set_active(true);
    auto* m = obj.get_component<EnemyMonster>();
    m->InitMonster(bosses[boss], &b.battle->spawner(), pm.player1_obj, false, false);
    // Emptied after InitMonster, so that nothing it may have set up is left to start a skill
    // during the frames below.
    m->my_skills.clear();
    m->skill_timers.clear();
    b.app.step_frames(2);
    // Switched on after the first two steps and followed by one more, so the part has had a frame
    // before it is drawn.
    if (m_with_part) m_case.show(b, *m);
    b.app.step_frames(1);
    engine::RgbaImage image = b.draw();
    // With this variable set to a directory, both images are kept for a look by eye, for example
    // beam_off.png and beam_on.png.
    if (const char* dump = std::getenv("CHIPSTORM_SKILL_ART_DUMP")) {
        std::string error;
        engine::write_png(std::string(dump) + "/" + m_case.name + (m_with_part ? "_on" : "_off") + ".png",
                          image, error);
    }
    return image;
}

TEST_P(SkillArt, DrawsOnTheBattleFrame) {
    const ArtCase& c = GetParam();
    const int changed = differing_pixels(frame(c, false), frame(c, true));
    // More than 20 pixels must change, so a part that is active but draws nothing fails.
    EXPECT_GT(changed, 20) << c.name << " changed " << changed << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SkillArt, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::screens_test
