// From an empty or a stored record to the first screen the player sees.

#include "battle/play_manager.hpp"
#include "lobby_scene.hpp"
#include "platform/audio/audio_source.hpp"

namespace chipstorm::lobby_test {
namespace {

// Starts the lobby on an empty, a seeded or a failing store and checks which panels open and what
// the load path made of the record. A test that needs a stored record calls seed before start,
// because start runs the load that is under test. The store outlives the scene, so a test can take
// the scene down and start again on what the earlier start saved.
class StartUp : public LobbyScene {};

TEST_F(StartUp, FirstStartOpensTheLobbyAsAFinishedTutorialAndARelaunchKeepsTheRecord) {
    start();
    EXPECT_TRUE(shown("Canvas/mainPanel/pages/page_home"));
    EXPECT_FALSE(shown("Canvas/loading_panel"));
    EXPECT_FALSE(shown("Canvas/black_panel"));
    EXPECT_EQ(lobby->dM->myPlayerData.gacha_numbers.size(), 300u);
    EXPECT_EQ(lobby->dM->myPlayerData.tut_state, 1);
    const auto first = stored();
    // The first start must already have saved, or the relaunch below would find an empty store and
    // take the first-start path again.
    ASSERT_TRUE(first);

    // A relaunch on the same store takes the returning player's path and adds no draw numbers.
    app.scene().destroy_immediate(lobby->game_object());
    // The object behind this pointer has just been destroyed; start sets it again before the next
    // read through it.
    lobby = nullptr;
    start();
    // A relaunch that appended a second set of the same size would give 600 here.
    EXPECT_EQ(lobby->dM->myPlayerData.gacha_numbers.size(), 300u);
    EXPECT_TRUE(shown("Canvas/mainPanel/pages/page_home"));
}

// The scene reads the tables for its battle templates and the lobby reads them again at its
// start: each row is there once, so a box offers only artifacts that have a name and an icon.
TEST_F(StartUp, TheTablesHoldEachRowOnceAndABoxOffersOnlyKnownArtifacts) {
    app.input().set_screen_size({1080, 1920});
    start();
    // The yardstick is a separate manager on the same resources with a single load. Comparing
    // sizes against it keeps the test valid when rows are added to the tables, while a double load
    // in the game would show as twice the count.
    DataManager once(app.resources(), nullptr);
    once.LoadStaticData();
    const DataManager& game = *lobby->dM;
    EXPECT_EQ(game.artifactInformData.artifacts.size(), once.artifactInformData.artifacts.size());
    EXPECT_EQ(game.monsterInformData.monsters.size(), once.monsterInformData.monsters.size());
    EXPECT_EQ(game.bossInformData.monsters.size(), once.bossInformData.monsters.size());
    EXPECT_EQ(game.monsterSkillInformData.monster_skills.size(),
              once.monsterSkillInformData.monster_skills.size());

    ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/pages/page_home/play_btn"));
    PlayManager& play = *lobby->pM;
    for (int f = 0; f < 240 && !play._player1; ++f) app.step_frames(1);
    ASSERT_TRUE(play._player1);
    const auto names = game.uILanguageData.artifact_name.size();
    // One refresh shows one choice, so 200 of them give an index beyond the names many chances to
    // appear. With n names the last valid index is n - 1.
    for (int box = 0; box < 200; ++box) {
        play.refresh_new_artifact_panel();
        ASSERT_LT(play.current_artifact, static_cast<int>(names)) << "box " << box;
    }
}

TEST_F(StartUp, ASaveFileThatFailedIsToldOnceInThePlayersLanguage) {
    for (auto [health, entry] :
         {std::pair{engine::StoreHealth::kept_aside, MurvaneManager::store_kept_aside_text},
          std::pair{engine::StoreHealth::not_saving, MurvaneManager::store_not_saving_text}}) {
        SCOPED_TRACE(entry);
        // Clears the previous pass, so its alert panel cannot satisfy the checks for this health
        // state.
        app.scene().clear();
        start(health);
        EXPECT_TRUE(shown("Canvas/popupTr/alert_panel"));
        EXPECT_EQ(text("Canvas/popupTr/alert_panel/frame/message"), texts().ui_script.at(entry));
        // If the entry were empty, an empty message would pass the comparison above.
        EXPECT_FALSE(texts().ui_script.at(entry).empty());
    }
}

struct SnapshotCase {
    const char* name;
    int current_wave;
    bool die_flag;
    bool resume_offered;
    int expected_chapter;
};

class StoredRun : public LobbyScene, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(StoredRun, OpensTheLobbyAndOffersToResumeOnlyALiveRun) {
    const auto& c = GetParam();
    PlayerData record;
    record.tut_state = 1;
    // The latest chapter is the highest opened index, not the largest value: 12 at index 1 loses
    // to 7 at index 4.
    record.chapter_opened[1] = 12;
    record.chapter_opened[4] = 7;  // latest opened: 4
    record.current_chapter = 2;
    record.player1_data.current_wave = c.current_wave;
    record.player1_data.die_flag = c.die_flag;
    seed(record);
    start();

    EXPECT_TRUE(shown("Canvas/mainPanel/pages/page_home"));
    EXPECT_FALSE(shown("Canvas/loading_panel"));
    EXPECT_EQ(shown("Canvas/canvasTr/load_confirm_panel"), c.resume_offered);
    EXPECT_EQ(lobby->dM->myPlayerData.current_chapter, c.expected_chapter);
}

// An offer needs both a wave above 0 and a living robot. With it the stored chapter 2 stays
// selected; without it the lobby moves to the latest opened, 4.
INSTANTIATE_TEST_SUITE_P(Snapshots, StoredRun,
                         ::testing::Values(SnapshotCase{"unfinished", 3, false, true, 2},
                                           SnapshotCase{"dead", 3, true, false, 4},
                                           SnapshotCase{"never_started", 0, false, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, RepairsAndLabelsAreAppliedOnTheLoadPath) {
    PlayerData record;
    record.tut_state = 1;
    // Both seeded values are ones the load rewrites: drone 1 comes back as 11, and the 15 for
    // chapter 0 comes back as 9.
    record.current_placed_drone = 1;
    record.chapter_opened[0] = 15;
    seed(record);
    start();
    EXPECT_EQ(lobby->dM->myPlayerData.current_placed_drone, 11);
    EXPECT_EQ(lobby->dM->myPlayerData.chapter_opened[0], 9);
    // Labels come from the language file, not from the prefab's placeholder words.
    EXPECT_EQ(text("Canvas/popupTr/quit_panel/frame/title"), texts().ui_obj[69]);
    EXPECT_EQ(text("Canvas/mainPanel/bottom_bar/tab_drones/label"), texts().ui_obj[3]);
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_drones/lock_overlay/text"), texts().ui2_script[101]);
}

TEST_F(StartUp, SoundSettingsOfTheRecordAreAppliedSeparately) {
    const struct {
        bool music_on;
        bool sound_on;
    } cases[] = {{true, false}, {false, true}};
    // Each case turns on just one of the two, so swapped flags or one flag driving both sources
    // would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.music_on ? "effects off" : "music off");
        app.scene().clear();
        PlayerData record;
        record.tut_state = 1;
        record.musicOn = c.music_on;
        record.soundOn = c.sound_on;
        seed(record);
        start();
        auto* music = app.find(std::string(root) + "/SoundManager/BGM")->get_component<engine::AudioSource>();
        auto* fx = app.find(fx_source)->get_component<engine::AudioSource>();
        EXPECT_EQ(music->mute(), !c.music_on);
        EXPECT_EQ(fx->mute(), !c.sound_on);
    }
}

}  // namespace
}  // namespace chipstorm::lobby_test
