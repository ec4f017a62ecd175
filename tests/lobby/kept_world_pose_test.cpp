// On the real game scene, while the bot plays: every object's kept world position, rotation and
// scale equal, bit for bit, what its parent chain computes at that moment (monsters spawning,
// moving, turning to face the robot and dying under the spawner; bullets, effects, HP bars).

#include <string>

#include "battle/enemy_spawner.hpp"
#include "data/identifiers.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

bool same(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool same(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The chain's own maths, nothing kept.
Quat chain_rotation(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return t.local_rotation();
    const Quat q = t.local_rotation();
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f ? chain_rotation(*p) : chain_rotation(*p) * q;
}
Vec3 chain_scale(const Transform& t) {
    const Transform* p = t.parent();
    return p ? engine::scale(chain_scale(*p), t.local_scale()) : t.local_scale();
}
Vec3 chain_position(const Transform& t) {
    const Transform* p = t.parent();
    return p ? p->transform_point(t.local_position()) : t.local_position();
}

class KeptWorldPose : public StandingBotScene {
protected:
    int kills() { return lobby->dM->myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT]; }

    // Objects whose kept pose differs from the chain's; reports the first.
    int stale_under(const engine::GameObject& o, int& checked) {
        const Transform& t = o.transform();
        ++checked;
        int stale = 0;
        if (!same(t.position(), chain_position(t)) || !same(t.rotation(), chain_rotation(t)) ||
            !same(t.lossy_scale(), chain_scale(t))) {
            if (++stale_seen_ == 1) ADD_FAILURE() << "kept pose out of date: " << o.name();
            ++stale;
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) stale += stale_under(o.child(i), checked);
        return stale;
    }

    int stale_seen_ = 0;
};

TEST_F(KeptWorldPose, EveryObjectMatchesItsChainWhileTheBotPlays) {
    start();
    LoopBot bot(app.scene());
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    const int kills_before = kills();
    int stale = 0, checked = 0;
    ASSERT_TRUE(bot_until(
        bot,
        [&] {
            for (const engine::GameObject* root : app.scene().roots()) stale += stale_under(*root, checked);
            return kills() >= kills_before + 20 || !play().play_flag;
        },
        300));
    EXPECT_EQ(stale, 0);
    EXPECT_GE(kills(), kills_before + 20) << "the run ended first";
    EXPECT_GT(checked, 10000) << "a busy field, checked often";
}

}  // namespace
}  // namespace chipstorm::lobby_test
