// On the real game scene, while the bot plays: the spawner's list holds exactly the living
// monsters of the field, in the order they were spawned, however many have died meanwhile
// (the robot is kept standing, so the run lasts).

#include <algorithm>
#include <vector>

#include "battle/enemy_spawner.hpp"
#include "combat/enemy_monster.hpp"
#include "data/identifiers.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class CrowdList : public StandingBotScene {
protected:
    int kills() { return lobby->dM->myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT]; }

    // The spawner makes each monster as its last child, so its children are in spawn order.
    std::vector<const EnemyMonster*> living_on_the_field() {
        std::vector<const EnemyMonster*> out;
        const engine::GameObject& node = play()._eS->game_object();
        for (std::size_t i = 0; i < node.child_count(); ++i) {
            const engine::GameObject& o = node.child(i);
            if (const auto* m = o.get_component<EnemyMonster>(); m && o.active_in_hierarchy() && !m->die_flag)
                out.push_back(m);
        }
        return out;
    }
    std::vector<const EnemyMonster*> listed() {
        std::vector<const EnemyMonster*> out;
        for (const auto& h : play()._eS->spawned_enemy)
            if (const EnemyMonster* m = h.get()) out.push_back(m);
        return out;
    }
};

TEST_F(CrowdList, TheLivingStayListedInSpawnOrderWhileTheBotPlays) {
    start();
    LoopBot bot(app.scene());
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    const int kills_before = kills();
    int mismatches = 0;
    std::size_t most = 0;
    ASSERT_TRUE(bot_until(
        bot,
        [&] {
            const auto field = living_on_the_field();
            most = std::max(most, field.size());
            if (listed() != field && ++mismatches == 1) ADD_FAILURE() << "the list left the field's order";
            return kills() >= kills_before + 60 || !play().play_flag;
        },
        600));
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(kills(), kills_before + 60) << "the run ended first";
    EXPECT_GE(most, 5u) << "a crowd, not a trickle";
}

}  // namespace
}  // namespace chipstorm::lobby_test
