// Run set-up: the opening level-ups of a higher robot version, boss challenges
// fresh and revived, and a run refused for a missing chapter.

#include <gtest/gtest.h>

#include "battle/play_manager.hpp"
#include "battle_test_util.hpp"

namespace chipstorm {
namespace {

// The tests start runs through initPlay and check the state it leaves: experience, chipset levels,
// pause, title and field objects. The lobby here only counts its calls, which shows whether the
// title was shown or held back and whether a refused run touched the markers. SetUp connects
// lobby, level-up panel and season list first, because initPlay works with them.
class CountingLobby : public BattleLobby {
public:
    ObjHandle world;
    int titles = 0;
    int cleared_markers = 0;
    void show_title_play() override { ++titles; }
    ObjHandle playWorldObj() override { return world; }
    void clear_reveal_markers() override { ++cleared_markers; }
};

class RunSetup : public ::testing::Test, public test::BattleFixture {
protected:
    CountingLobby lobby;

    void SetUp() override {
        lobby.world = battle->world().handle();
        pm()._mainM = &lobby;
        // A panel to open, so a level-up keeps the battle paused.
        pm().levelupSelectPanel = app.scene().create_object("levelupSelectPanel").handle();
        // Starts closed, so finding it active later proves that a level-up opened it.
        pm().levelupSelectPanel->set_active(false);
        // Boss challenges read their own table; filling it from the normal chapters gives season
        // target 1 a row to start from.
        dm.bcInformData = dm.chapterInformData;
        dm.myPlayerData.seasonList.resize(1);
        dm.myPlayerData.seasonList[0].target = {1};
    }

    // Looks at direct children only; tagged objects deeper down are not counted.
    int count_tagged(const ObjHandle& m_parent, const std::string& m_tag) {
        int n = 0;
        for (std::size_t i = 0; i < m_parent->child_count(); ++i) n += m_parent->child(i).compare_tag(m_tag);
        return n;
    }
};

// The run starts with the experience of level 5 but still at level 1, so four choices are due. The
// title waits while they hold the battle paused.
TEST_F(RunSetup, VersionThreeOpensWithLevelUpsAndOwesTheTitle) {
    dm.myPlayerData.bernard_version = 3;
    dm.myPlayerData.current_chapter = 1;
    pm().initPlay(false, false, false);
    EXPECT_EQ(snapshot().exp, dm.gameInform->player1_level_exp[5]);
    EXPECT_EQ(pm().getLevel(), 1);
    EXPECT_TRUE(pm().pause_flag);
    EXPECT_TRUE(pm().levelupSelectPanel->active_self());
    EXPECT_TRUE(pm().title_will_show);
    EXPECT_EQ(lobby.titles, 0);
    // Each choice adds a level; the level-ups go on until level 5.
    for (int level = 2; level <= 5; ++level) {
        // Raising one more chipset stands for the player's pick. refreshEXP returns true while
        // another level-up is due, so the fourth pick, reaching level 5, returns false.
        snapshot().chipset_level[level] = 1;
        EXPECT_EQ(pm().refreshEXP(), level < 5) << level;
    }
}

TEST_F(RunSetup, FirstVersionShowsTheTitleAtOnce) {
    dm.myPlayerData.current_chapter = 1;
    pm().initPlay(false, false, false);
    EXPECT_EQ(snapshot().exp, dm.gameInform->player1_level_exp[1]);
    EXPECT_FALSE(pm().pause_flag);
    EXPECT_FALSE(pm().title_will_show);
    EXPECT_EQ(lobby.titles, 1);
    EXPECT_EQ(lobby.cleared_markers, 1);
    EXPECT_TRUE(pm().play_flag);
}

TEST_F(RunSetup, BossChallengeStartsAtLevelFiveEverywhereAlsoAfterRevival) {
    auto& rec = dm.myPlayerData;
    // -1 marks an empty slot. The three placed ids must reach level 5 and the other seven stay at
    // 0.
    rec.placed_chipsets[0].chipsets = {0, 2, 7, -1, -1, -1, -1, -1, -1, -1};
    // The revived start follows the fresh one on the same manager, so it must set the experience
    // and levels again.
    for (const bool revive : {false, true}) {
        pm().initPlay(revive, revive, true);
        SCOPED_TRACE(revive ? "revived" : "fresh");
        EXPECT_EQ(pm().current_chapter_i.chapter, 1);  // season 0's target 0 is bc chapter 1
        EXPECT_EQ(snapshot().exp, 50000);
        for (int id = 0; id < 10; ++id)
            EXPECT_EQ(snapshot().chipset_level[id], id == 0 || id == 2 || id == 7 ? 5 : 0) << id;
        pm().set_pause(false);
    }
    // The fresh start laid out three boxes, three event objects and ten medikits.
    EXPECT_EQ(count_tagged(pm().box_ptr, "box"), 3);
    EXPECT_EQ(count_tagged(pm().box_ptr, "event_obj"), 3);
    // Medikits are spread over two parents, so only the sum is fixed. These totals are taken after
    // both starts, so the revival added no second layout.
    EXPECT_EQ(pm().medikit_ptr->child_count() + pm().medikit2_ptr->child_count(), 10u);
}

TEST_F(RunSetup, BossChallengeReadOutIsTheClock) {
    auto& text = app.scene().create_object("wave_text").add_component<engine::Text>();
    es().wave_text = text.handle_as<engine::Text>();
    pm().initPlay(false, false, true);
    pm().set_pause(false);
    EXPECT_EQ(text.text(), "00:00");
    // A little over two seconds, so that frame rounding cannot leave the clock at 00:01.
    app.step_seconds(2.05f);
    EXPECT_EQ(text.text(), "00:02");
}

TEST_F(RunSetup, MissingChapterRefusesTheRunAndChangesNothing) {
    dm.myPlayerData.current_chapter = 99;
    pm().initPlay(false, false, false);
    // No robot and no cleared markers: the chapter is looked up before the run changes the scene.
    EXPECT_FALSE(pm().play_flag);
    EXPECT_FALSE(pm().player1_obj);
    EXPECT_EQ(lobby.cleared_markers, 0);
    dm.myPlayerData.seasonList.clear();  // no season to take the target from
    pm().initPlay(false, false, true);
    EXPECT_FALSE(pm().play_flag);
    // The mode flag stays off too, so a refused challenge does not affect the next normal run.
    EXPECT_FALSE(pm().boss_chalenge_flag);
}

}  // namespace
}  // namespace chipstorm
