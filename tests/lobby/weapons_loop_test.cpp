// Chipset weapons on the real game scene: PLAY on the home tab, the picked chipsets
// raised as a level-up choice raises them, and the bot playing the first chapter
// while the laser, tesla arcs, flame cone, disks, shield and turrets fight for it.

#include <cctype>

#include "battle/play_manager.hpp"
#include "combat/beam.hpp"
#include "combat/lightning_arc.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "lobby/loop_bot.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class WeaponsLoop : public StandingBotScene {};

TEST_F(WeaponsLoop, PickedChipsetsFightForTheRobotInTheRun) {
    const int picked[] = {CHIPSET_ID::LAZER_GUN,  CHIPSET_ID::TESLA_COIL, CHIPSET_ID::FLAME_THROWER,
                          CHIPSET_ID::SPIKY_DISK, CHIPSET_ID::SHILED,     CHIPSET_ID::TURRET_GUN};
    PlayerData record;
    record.tut_state = 1;
    for (const int c : picked) record.chipset_grade[static_cast<std::size_t>(c)] = 1;
    ASSERT_NO_FATAL_FAILURE(start_run(record));

    // As a level-up choice does: the run level rises and the robot refreshes.
    Player1& robot = *play()._player1.get();
    for (const int c : picked)
        lobby->dM->myPlayerData.player1_data.chipset_level[static_cast<std::size_t>(c)] = 3;
    robot.refreshBuff();
    robot.refreshWeapon();
    const auto& nodes = play().weapons;
    ASSERT_EQ(nodes.turret_progress_images.size(), 9u);
    EXPECT_TRUE(nodes.turret_progress_images[0]->parent()->active_self()) << "the turret's gauge";
    EXPECT_TRUE(nodes.turret_progress_images[8]->parent()->active_self()) << "the shield's gauge";
    EXPECT_FALSE(nodes.turret_progress_images[5]->parent()->active_self()) << "no mine was picked";
    EXPECT_TRUE(robot.flame_thrower_p->active_self());
    EXPECT_TRUE(robot.bullet_circle_p->active_self());

    bool arcs_seen = false;
    bool beam_seen = false;
    bool shield_seconds_seen = false;
    const auto watch = [&] {
        auto* p1 = play()._player1.get();
        if (!p1) return;
        for (const auto& arc : p1->tesla_lightnings)
            arcs_seen = arcs_seen || (arc && arc->game_object().active_self());
        beam_seen = beam_seen || p1->beams.front()->game_object().active_self();
        if (auto* sec = nodes.shiled_remain_sec_text.get(); sec && sec->active_self()) {
            const std::string& t = sec->get_component<engine::Text>()->text();
            shield_seconds_seen =
                shield_seconds_seen || (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0])));
        }
    };
    const auto dealt_by_all = [&] {
        // The bot keeps its distance, so the ranged kinds are the ones sure to land.
        for (const int type : {CHIPSET_TYPE::LAZER_BEAM, CHIPSET_TYPE::TESLA_COIL})
            if (!play().dealt_by_type.count(type)) return false;
        return true;
    };
    EXPECT_TRUE(bot_until(bot, dealt_by_all, 90, watch)) << "the laser and the tesla coil landed hits";
    EXPECT_TRUE(arcs_seen) << "the tesla arcs were drawn";
    EXPECT_TRUE(beam_seen) << "the laser beam showed";
    bot_until(
        bot, [&] { return shield_seconds_seen; }, 30, watch);
    EXPECT_TRUE(shield_seconds_seen) << "the shield's seconds show on the HUD";
    EXPECT_GT(play().turret_ptr->child_count(), 0u) << "a turret stands on the field";
    // Each weapon sounds on its channel: turrets are set with a clunk, the laser hums on its loop.
    const auto heard = [&](const char* m_source, const char* m_clip) {
        for (const auto& e : audio.events_of(std::string("MurvaneManager/SoundManager/") + m_source))
            if (e.clip == m_clip) return true;
        return false;
    };
    EXPECT_TRUE(heard("au_fx3", "turret_setting"));
    EXPECT_TRUE(heard("au_laser", "laser_shoot"));
    EXPECT_EQ(lobby->dM->myPlayerData.player1_data.chipset_level[CHIPSET_ID::TESLA_COIL], 3)
        << "the run's record keeps the levels";
}

}  // namespace
}  // namespace chipstorm::lobby_test
