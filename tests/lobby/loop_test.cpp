// The whole loop on the real game scene: start-up, the home tab's PLAY, the bot
// playing, the end of the run and the way back to the lobby with the record kept.

#include <algorithm>
#include <functional>

#include "battle/battle_end_panels.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/loop_bot.hpp"
#include "lobby/reveal_panel.hpp"
#include "lobby_scene.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm::lobby_test {
namespace {

// Plays runs frame by frame with a bot at the controls and checks the panels, the record in memory
// and the stored record at each stage. A test prepares the store, starts the scene and then chains
// bot_until calls; each wait goes on from where the last one left the game, so their order must
// follow the run from PLAY through revival or clear to the result and the lobby. The bot's policy
// decides which buttons it presses, and so where a test can step in itself. This constant is the
// length of a bot frame and turns the time limits into frame counts.
constexpr float kFrame = 1.0f / 60.0f;

class Loop : public LobbyScene {
protected:
    // A phone held upright.
    Loop() { app.input().set_screen_size({1080, 1920}); }

    // Both accessors go through lobby on each call, so they follow a restart that replaces it.
    // They must not be called while lobby is null, and a reference kept from them does not outlive
    // the lobby object.
    PlayManager& play() { return *lobby->pM; }
    PlayerData& record() { return lobby->dM->myPlayerData; }

    // Frames with the bot at the controls until m_done holds; false after m_max_seconds.
    bool bot_until(LoopBot& m_bot, const std::function<bool()>& m_done, float m_max_seconds) {
        // The limit is game time, not wall time: 5 seconds are about 300 frames. The condition is
        // tested before each frame, so one that already holds costs none.
        for (int f = 0; f < static_cast<int>(m_max_seconds / kFrame); ++f) {
            if (m_done()) return true;
            // The bot sets its input before the step, so that the same frame can act on it.
            m_bot.begin_frame(app.input());
            app.step_frames(1, kFrame);
        }
        // Tests once more, because the last frame may have been the one that fulfilled the
        // condition.
        return m_done();
    }
    // The clip the music source played last.
    std::string music() {
        std::string clip;
        // Each later play event overwrites the earlier one, so the last clip remains. The result
        // is empty when nothing has played.
        for (const auto& e : audio.events_of("MurvaneManager/SoundManager/BGM"))
            if (e.kind == engine::AudioEvent::Kind::play) clip = e.clip;
        return clip;
    }
    bool is_track(const std::string& m_clip, const std::vector<engine::AudioClip>& m_tracks) {
        return std::any_of(m_tracks.begin(), m_tracks.end(),
                           [&](const engine::AudioClip& t) { return t.name == m_clip; });
    }
    // Nothing of a run stays active in the battle world once the lobby is back.
    void expect_field_empty() {
        auto* world = app.find(std::string(root) + "/playWorldObj");
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->get_components_in_children<EnemyMonster>(false).empty());
        EXPECT_TRUE(world->get_components_in_children<Player1>(false).empty());
        // A pool that was not created is skipped. Each child is asked for its own active flag,
        // since the world is hidden by now and that alone would not show whether an object went
        // back to its pool.
        for (const ObjHandle* pool :
             {&play().ruby_ptr, &play().ruby2_ptr, &play().medikit_ptr, &play().medikit2_ptr,
              &play().e_bullet_group_tr[0], &play().p_bullet_group_tr[0]})
            for (std::size_t i = 0; (*pool) && i < (*pool)->child_count(); ++i)
                EXPECT_FALSE((*pool)->child(i).active_self()) << (*pool)->name() << " " << i;
        EXPECT_EQ(play()._eS->spawned_enemy.size(), 0u);
        for (const LobbyObj* banner : {&lobby->alert_inplay_Panel, &lobby->title_inplay_Panel})
            EXPECT_FALSE((*banner)->active_self()) << (*banner)->name();
    }
    // All three conditions are needed: during the change of screens one panel may already have
    // switched while the robot still exists.
    bool in_lobby() { return !play().player1_obj && shown("Canvas/mainPanel") && !shown("Canvas/playPanel"); }
};

TEST_F(Loop, FromAnEmptyStoreTheBotClearsChapterOneAndTheLobbyKeepsThePayout) {
    start();
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_home/play_btn"));
    const int datachip_before = record().datachip;
    const int ruby_before = record().ruby;
    LoopBotPolicy watch;
    // This policy is put in place only after the clear. It keeps the bot from pressing PLAY again,
    // so the lobby stays still for the checks after the payout.
    watch.play = false;
    LoopBot bot(app.scene());

    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/mainPanel/pages/page_home/play_btn");
    EXPECT_EQ(record().battery, 40);
    EXPECT_TRUE(shown("playWorldObj"));
    EXPECT_FALSE(shown("Canvas/mainPanel"));
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::PLAY_CHAPTER_CNT], 1);
    app.step_seconds(1.2f);  // the music's cross-fade
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(is_track(music(), sound->field_bgms)) << music();

    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/chapter_clear_panel"); }, 1200));
    EXPECT_TRUE(play().clear_flag);
    // The array holds a number per chapter: the cleared chapter stands at 9, and the next one is
    // opened with 1.
    EXPECT_EQ(record().chapter_opened[0], 9);
    EXPECT_EQ(record().chapter_opened[1], 1);
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::CLEAR_CHAPTER_CNT], 1);
    bot.policy = watch;
    // The clear sequence ends with the collect button.
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/chapter_clear_panel/frame/button_row"); }, 30));
    // Both amounts are copied while the result is still up. The record is checked against its
    // value before the run plus these once the bot has collected.
    const int datachip = play().got_datachip;
    const int ruby = play().got_ruby;
    EXPECT_GT(datachip, 0);
    EXPECT_EQ(text("Canvas/playPanel/chapter_clear_panel/frame/datachip_line/amount"),
              "+" + std::to_string(datachip));

    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/canvasTr/new_chapter_panel"); }, 10));
    EXPECT_EQ(record().datachip, datachip_before + datachip);
    EXPECT_EQ(record().ruby, ruby_before + ruby);
    EXPECT_EQ(record().current_chapter, 1);
    EXPECT_EQ(record().chipset_grade[10], 0);
    EXPECT_FALSE(shown("playWorldObj"));
    // The chain: next chapter, then the new chipset; each shown once.
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/canvasTr/new_chipset_panel"); }, 10));
    // The marker is already back at -1 when the second panel shows, so the chapter announcement is
    // used up.
    EXPECT_EQ(lobby->new_chapter, -1);
    ASSERT_TRUE(bot_until(
        bot, [&] { return in_lobby() && !shown("Canvas/canvasTr/new_chipset_panel"); }, 10));
    // Two more seconds give a panel that wrongly came back the time to appear.
    app.step_seconds(2);
    EXPECT_FALSE(shown("Canvas/canvasTr/new_chapter_panel"));
    EXPECT_FALSE(shown("Canvas/canvasTr/new_chipset_panel"));

    // Saved: the stored record holds what the run paid and opened, and no run to resume.
    const auto saved = stored();
    ASSERT_TRUE(saved);
    const PlayerData back = engine::Json::parse(*saved).get<PlayerData>();
    EXPECT_EQ(back.datachip, datachip_before + datachip);
    EXPECT_EQ(back.chapter_opened[1], 1);
    EXPECT_EQ(back.player1_data.current_wave, 0);
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_home/chapter_header"), "Chapter 2");
    // Nothing of the run is left in the world: no robot, no monsters, pools idle; the lobby's music.
    expect_field_empty();
    EXPECT_TRUE(play().boss_obj.empty());
    EXPECT_TRUE(is_track(music(), sound->main_bgms)) << music();

    // A second run in the same scene starts clean and ends the same way.
    bot.policy = LoopBotPolicy{};
    // With the default policy restored above, the bot presses PLAY by itself again.
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 10));
    EXPECT_EQ(play()._eS->current_wave, 1);
    EXPECT_EQ(record().player1_data.got_ruby, 0);
    // Either ending is accepted, since this part checks the clean start and the way back, not
    // whether the bot wins.
    ASSERT_TRUE(bot_until(
        bot,
        [&] {
            return shown("Canvas/playPanel/gameover_result_panel") ||
                   shown("Canvas/playPanel/chapter_clear_panel");
        },
        1500));
    ASSERT_TRUE(bot_until(
        bot, [&] { return in_lobby() && !play().player1_obj; }, 60));
    expect_field_empty();
}

TEST_F(Loop, TheHomeTabPagesUpToOneLockedChapter) {
    start_in_lobby();
    const std::string home = "Canvas/mainPanel/pages/page_home/";
    EXPECT_FALSE(shown(home + "prev_btn"));
    ASSERT_TRUE(shown(home + "next_btn"));
    EXPECT_EQ(text(home + "chapter_card/wave_text"), format_text(texts().ui_script[1], {"1", "9"}));
    EXPECT_FALSE(shown(home + "epic_group"));
    // The click takes the full path from the root object, while shown and text take the path below
    // it.
    ASSERT_TRUE(engine::click(app, std::string(root) + "/" + home + "next_btn"));
    EXPECT_EQ(record().current_chapter, 1);
    EXPECT_EQ(text(home + "chapter_header"), format_text(texts().ui_script[0], {"2"}));
    EXPECT_TRUE(shown(home + "chapter_card/lock"));
    EXPECT_TRUE(shown(home + "chapter_card/lock/lock_icon"));
    EXPECT_FALSE(shown(home + "play_btn"));
    // The locked chapter 2 is the last page, as paging stops one past the latest opened chapter.
    // Only the way back remains.
    EXPECT_FALSE(shown(home + "next_btn"));
    ASSERT_TRUE(engine::click(app, std::string(root) + "/" + home + "prev_btn"));
    EXPECT_EQ(record().current_chapter, 0);
    EXPECT_TRUE(shown(home + "play_btn"));
    EXPECT_FALSE(shown(home + "chapter_card/lock"));
}

struct CostCase {
    const char* name;
    int latest;  // chapters 0..latest are opened
    bool epic;
    // An index within the mode: it goes to current_epic when epic is set and to current_chapter
    // otherwise.
    int shown_chapter;
    const char* cost;  // the line under PLAY, or none when PLAY is hidden
};

TEST_F(Loop, TheBatteryCostShowsWithThePlayButtonAtTheModesPrice) {
    // A run costs 10 in the normal mode and 20 in the epic one. A null cost stands for a hidden
    // PLAY button, so the one field drives both visibility checks.
    const CostCase cases[] = {{"an open chapter", 0, false, 0, "-10"},
                              {"a locked chapter", 0, false, 1, nullptr},
                              {"an open epic chapter", 20, true, 0, "-20"},
                              {"a locked epic chapter", 20, true, 1, nullptr}};
    start_in_lobby();
    const std::string home = "Canvas/mainPanel/pages/page_home/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData seeded;
        seeded.tut_state = 1;
        // A latest of 20 fills the 21 entries 0 to 20. The epic cases seed nothing beyond these
        // entries and the flag, and still find epic chapter 0 open and 1 locked.
        for (int i = 0; i <= c.latest; ++i) seeded.chapter_opened[static_cast<std::size_t>(i)] = 9;
        seeded.epic_flag = c.epic;
        (c.epic ? seeded.current_epic : seeded.current_chapter) = c.shown_chapter;
        // The record is replaced in memory, past the load path, so the panel has to be refreshed
        // by hand to show it.
        lobby->dM->myPlayerData = seeded;
        lobby->refresh_chapter_panel();
        app.step_frames(1);
        ASSERT_EQ(shown(home + "play_btn"), c.cost != nullptr);
        EXPECT_EQ(shown(home + "battery_cost"), c.cost != nullptr) << "a price without its button";
        // The guard keeps a null cost from being compared with a string.
        if (c.cost) EXPECT_EQ(text(home + "battery_cost/cost"), c.cost);
    }
}

TEST_F(Loop, ADeathIsRevivedOnceWithRubiesAndTheSecondEndsTheRun) {
    PlayerData seeded;
    seeded.tut_state = 1;
    seeded.chapter_opened[6] = 1;  // latest opened: chapter index 6, best wave 1
    seeded.ruby = 500;
    seed(seeded);
    start();
    LoopBotPolicy stand;
    // An unsteered robot is sure to be caught in this chapter within the time limit, and the rest
    // of the policy stays at its defaults, so the bot still accepts the revival.
    stand.steer = false;
    LoopBot bot(app.scene(), stand);

    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/revive_panel"); }, 900));
    EXPECT_FALSE(play().play_flag);
    EXPECT_TRUE(record().player1_data.die_flag);
    // The death is stored while the offer is still open. A game closed at this point would load as
    // a dead run, which the lobby does not offer to resume.
    const PlayerData saved_dead = engine::Json::parse(*stored()).get<PlayerData>();
    EXPECT_TRUE(saved_dead.player1_data.die_flag);
    const int waves_at_death = play()._eS->current_wave;
    const int exp_at_death = record().player1_data.exp;

    // The bot takes the ruby revival: 200 rubies, a new robot, the field and waves untouched.
    ASSERT_TRUE(bot_until(
        bot, [&] { return !shown("Canvas/playPanel/revive_panel"); }, 5));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/playPanel/revive_panel/frame/ruby_btn");
    EXPECT_EQ(record().ruby, 300);
    EXPECT_EQ(play().revive_type, 0);
    EXPECT_TRUE(play().play_flag);
    EXPECT_TRUE(record().player1_data.revive_flag);
    EXPECT_FALSE(record().player1_data.die_flag);
    // At least, not equal: frames pass between the offer and these checks, so waves and experience
    // may grow. A field that was reset would fall below the noted values.
    EXPECT_GE(play()._eS->current_wave, waves_at_death);
    EXPECT_GE(record().player1_data.exp, exp_at_death);

    // The second death goes straight to the defeat result.
    bool offered_again = false;
    ASSERT_TRUE(bot_until(
        bot,
        [&] {
            // The bot could answer an offer within a few frames, so one sighting is remembered
            // through the whole wait instead of being looked for at the end.
            offered_again = offered_again || shown("Canvas/playPanel/revive_panel");
            return shown("Canvas/playPanel/gameover_result_panel");
        },
        900));
    EXPECT_FALSE(offered_again);
    const int waves = play()._eS->current_wave;
    const int paid = play().got_datachip;
    // The defeat pays one datachip for each point of experience.
    EXPECT_EQ(paid, record().player1_data.exp);
    ASSERT_TRUE(bot_until(
        bot, [&] { return in_lobby(); }, 30));
    // A best wave beats the record of 1; the payout arrived; the defeat counts toward the offer.
    EXPECT_EQ(record().chapter_opened[6], waves);
    EXPECT_EQ(record().datachip, seeded.datachip + paid);
    EXPECT_EQ(record().fail_cnt, 1);
    EXPECT_EQ(record().player1_data.current_wave, 0);
}

struct PaidKind {
    const char* name;
    bool vip;
    // How the revival was paid: 1 for the advertisement and 2 for VIP; the ruby revival in the
    // test above gives 0.
    int revive_type;
    const char* triple_btn;
};

class AdAndVip : public Loop, public ::testing::WithParamInterface<PaidKind> {};

// Without rubies the revival goes through the advertisement stand-in; a VIP revives
// free. Either way the result can be collected three times over.
TEST_P(AdAndVip, ReviveAndTripleThePayout) {
    PlayerData seeded;
    seeded.tut_state = 1;
    seeded.chapter_opened[6] = 30;
    // With no rubies the ruby revival is out of reach, and the balance must still be 0 afterwards.
    seeded.ruby = 0;
    seeded.vip_flag = GetParam().vip;
    seed(seeded);
    start();
    LoopBotPolicy stand;
    stand.steer = false;
    LoopBot bot(app.scene(), stand);
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/revive_panel"); }, 900));
    // The flag is off while the offer is open, so its return marks the finished revival.
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().play_flag; }, 10));
    EXPECT_EQ(play().revive_type, GetParam().revive_type);
    EXPECT_TRUE(record().player1_data.revive_flag);
    EXPECT_EQ(record().ruby, 0);
    LoopBotPolicy watch = stand;
    // Without this the bot would press the plain collect button and the run would be paid once
    // before the test can press the triple one.
    watch.collect = false;
    bot.policy = watch;
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/gameover_result_panel/frame/button_row"); }, 900));
    // Nothing has been paid yet at this point, so the triple button accounts for the whole
    // difference: a payout of 40 must raise the balance by 120.
    const int datachip = record().datachip;
    const int paid = play().got_datachip;
    ASSERT_TRUE(engine::click(app, std::string(root) +
                                       "/Canvas/playPanel/gameover_result_panel/frame/button_row/" +
                                       GetParam().triple_btn));
    ASSERT_TRUE(bot_until(
        bot, [&] { return in_lobby(); }, 10));
    EXPECT_EQ(record().datachip, datachip + 3 * paid);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdAndVip,
                         ::testing::Values(PaidKind{"advertisement", false, 1, "ads_btn"},
                                           PaidKind{"vip", true, 2, "vip_btn"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loop, RetiringFromTheRevivalOfferShowsTheDefeat) {
    PlayerData seeded;
    seeded.tut_state = 1;
    seeded.chapter_opened[6] = 30;
    seed(seeded);
    start();
    LoopBotPolicy retire;
    retire.steer = false;
    // The bot now answers the offer with the retire button, so the seeded rubies stay untouched.
    retire.revive = false;
    LoopBot bot(app.scene(), retire);
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/revive_panel"); }, 900));
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/gameover_result_panel"); }, 5));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/playPanel/revive_panel/frame/retire_btn");
    EXPECT_EQ(record().ruby, seeded.ruby);
    // The back key: the first press finishes the motion, the second collects.
    app.step_frames(3);
    // From here the frames are stepped without the bot, so only the back key can move the result
    // on.
    app.press_back();
    app.step_frames(2);
    EXPECT_TRUE(play().skip_motion);
    EXPECT_TRUE(shown("Canvas/playPanel/gameover_result_panel/frame/button_row"));
    // Read between the two presses: the first has settled the result, and the second pays it and
    // leaves for the lobby.
    const int paid = play().got_datachip;
    app.press_back();
    app.step_frames(2);
    EXPECT_TRUE(in_lobby());
    EXPECT_EQ(record().datachip, seeded.datachip + paid);
    // No new best: the mark stayed hidden and the record keeps 30.
    EXPECT_EQ(record().chapter_opened[6], 30);
}

TEST_F(Loop, ARunLeftByClosingTheGameIsResumedFromItsSnapshotAfterARestart) {
    start_in_lobby();
    LoopBot bot(app.scene());
    // Wave 3 lies well past the start, so the resumed run can be told from a fresh one, which
    // begins at wave 1.
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj && play()._eS->current_wave >= 3; }, 600));
    app.step_frames(1);
    const PlayerData saved = engine::Json::parse(*stored()).get<PlayerData>();
    ASSERT_GE(saved.player1_data.current_wave, 3);
    EXPECT_FALSE(saved.player1_data.die_flag);

    // The game is closed mid-run and started again on the same store.
    app.scene().destroy_immediate(lobby->game_object());
    // The old lobby is gone, so play and record are unusable until start has run.
    lobby = nullptr;
    start();
    ASSERT_TRUE(shown("Canvas/canvasTr/load_confirm_panel"));
    // The first run's price stays paid after the close, and the offer itself has not charged
    // anything yet.
    EXPECT_EQ(record().battery, 40);
    LoopBot again(app.scene());
    ASSERT_TRUE(bot_until(
        again, [&] { return play().player1_obj.get() != nullptr; }, 5));
    EXPECT_EQ(again.last_tap(), "MurvaneManager/Canvas/canvasTr/load_confirm_panel/frame/resume_btn");
    // Resuming costs a run's battery and carries the snapshot on.
    EXPECT_EQ(record().battery, 30);
    // The resumed run may already have moved on by a few frames, so wave and experience are
    // compared as lower bounds.
    EXPECT_GE(play()._eS->current_wave, saved.player1_data.current_wave);
    EXPECT_GE(record().player1_data.exp, saved.player1_data.exp);
    EXPECT_EQ(record().player1_data.got_ruby, saved.player1_data.got_ruby);
}

TEST_F(Loop, TooLittleBatteryExplainsAtThePlayButtonAndSpendsNothing) {
    start_in_lobby();
    // One short of the normal price of 10.
    record().battery = 9;
    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/pages/page_home/play_btn"));
    EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
    EXPECT_EQ(text("Canvas/popupTr/alert_panel/1/0"), texts().ui_script[4]);
    EXPECT_TRUE(shown("Canvas/canvasTr/charge_battery_panel"));
    EXPECT_EQ(record().battery, 9);
    EXPECT_FALSE(play().player1_obj);
    EXPECT_FALSE(shown("playWorldObj"));
}

struct BadSnapshot {
    const char* name;
    const char* player1_data;  // the stored snapshot's JSON
};

class BadSnapshots : public Loop, public ::testing::WithParamInterface<BadSnapshot> {};

TEST_P(BadSnapshots, AreKeptAsideAndNoResumeIsOffered) {
    PlayerData seeded;
    seeded.tut_state = 1;
    seeded.datachip = 4321;
    // Starts from a valid record and replaces only the snapshot. It is saved as text because a
    // PlayerData could not hold values such as a word for the wave.
    engine::Json j = seeded;
    j["player1_data"] = engine::Json::parse(GetParam().player1_data);
    app.save_store().save(DataManager::save_key, j.dump());
    start();
    EXPECT_FALSE(shown("Canvas/canvasTr/load_confirm_panel"));
    EXPECT_TRUE(shown("Canvas/mainPanel/pages/page_home"));
    // The rest of the record stays; the snapshot's text waits under its own key.
    EXPECT_EQ(record().datachip, 4321);
    EXPECT_EQ(record().player1_data.current_wave, 0);
    // The manager names the key it used. An empty name would mean that nothing was put aside, so
    // the test stops there.
    const std::string& key = lobby->dM->snapshot_aside_key;
    ASSERT_FALSE(key.empty());
    const auto aside = app.save_store().load(key);
    ASSERT_TRUE(aside);
    const engine::Json kept = engine::Json::parse(*aside);
    const engine::Json written = engine::Json::parse(GetParam().player1_data);
    // Only the fields that were written are compared; further fields in the kept text do not
    // matter.
    for (const auto& [field, value] : written.items()) EXPECT_EQ(kept.at(field), value) << field;
    // Fresh runs start as usual.
    LoopBot bot(app.scene());
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    // Wave 1, not the 3 of the second snapshot: nothing of the rejected run carries over.
    EXPECT_EQ(play()._eS->current_wave, 1);
}

// One snapshot has values of the wrong type. The other is well formed but names chapter 999, so it
// can be turned down only by checking the value.
INSTANTIATE_TEST_SUITE_P(
    Stored, BadSnapshots,
    ::testing::Values(BadSnapshot{"not_a_snapshot", R"({"current_wave": "three", "exp": [1]})"},
                      BadSnapshot{"missing_chapter",
                                  R"({"current_wave": 3, "current_chapter": 999, "exp": 40})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::lobby_test
