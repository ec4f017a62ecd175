// The run's choices on the rendered battle: level-up offers, rerolls, boxes,
// field events and the pause panel, driven through clicks and keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "platform/base/log.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/ui/ui_harness.hpp"
#include "platform/ui/ui_input_system.hpp"
#include "rendered_battle.hpp"

namespace chipstorm {
namespace {

// Plays the run's choices on a headless battle built from the shipped tables and prefabs. A test
// starts the run, brings up an offer through a kill, a box, a key or a direct call, and answers it
// through the panels, whose paths are all relative to this prefix. It then compares the manager's
// state and the player's data with what the panels show. The thread through the tests is the
// freeze: pause_flag goes up with a panel and may come down only when no panel is left that needs
// it.
constexpr const char* kPanels = "playWorldObj/hud/";

// A lobby that records instead of drawing: it counts the calls for the title and keeps the alert
// texts in order, so a test can tell when the battle reported something.
class TitleCounter : public BattleLobby {
public:
    // Filled in by SetUp once the battle exists, because playWorldObj() hands it out.
    ObjHandle world;
    int titles = 0;
    std::vector<std::string> banners;
    void show_title_play() override { ++titles; }
    ObjHandle playWorldObj() override { return world; }
    void clear_reveal_markers() override {}
    void show_alert_play(const std::string& m_msg) override { banners.push_back(m_msg); }
};

// The app, tables and prefabs sit in the RenderedBattle base, which is built before battle and
// destroyed after it, so what battle points to outlives it.
class RunChoices : public ::testing::Test, public test::RenderedBattle {
protected:
    std::unique_ptr<BattleScenario> battle;
    TitleCounter lobby;

    void SetUp() override {
        // Has to come first: it fills the component registry, creates the prefab library and reads
        // the tables that the scenario is built from.
        load();
        engine::ui_input_system(app.scene());
        app.input().set_screen_size({540, 960});  // a phone held upright
        BattleScenarioOptions options;
        // A plain pointer; the library stays owned by the fixture.
        options.prefabs = prefabs.get();
        battle = std::make_unique<BattleScenario>(app.scene(), dm, options);
        lobby.world = battle->world().handle();
    }

    PlayManager& pm() { return battle->play_manager(); }
    Player1Data& snap() { return dm.myPlayerData.player1_data; }
    const std::vector<int>& table() { return dm.gameInform->player1_level_exp; }

    void start(bool m_with_lobby = false) {
        // Hooked up before initPlay, so nothing the start reports to the lobby is missed.
        if (m_with_lobby) pm()._mainM = &lobby;
        pm().initPlay(false, false, false);
        app.step_frames(1);
    }

    // Waits out the offer's fade-in (real time), as a player's eye would.
    bool click(const std::string& m_path) {
        app.step_seconds(0.3f);
        const engine::UiResult r = engine::click(app, kPanels + m_path);
        // Records the path and the reason on the spot; callers still wrap the call in ASSERT_TRUE
        // to stop the test.
        if (!r) ADD_FAILURE() << m_path << ": " << r.reason;
        return r.ok;
    }
    // False for an active object under a closed panel, and also for a path that doesn't exist. A
    // mistyped path therefore passes an EXPECT_FALSE, so pair such checks with a positive one on
    // the same panel.
    bool shown(const std::string& m_path) {
        auto* obj = app.find(kPanels + m_path);
        return obj && obj->active_in_hierarchy();
    }
    std::string text(const std::string& m_path) {
        auto t = engine::text_of(app, kPanels + m_path);
        return t ? t->raw : "<none>";
    }
    // A kill worth exactly m_exp experience.
    void kill_worth(int m_exp) {
        // The row goes straight to the manager without a monster in the scene; everything but exp
        // keeps its default.
        MonsterInform row;
        row.exp = m_exp;
        pm().monster_die(row, {50, 50, 0}, false, true);
    }
    int level_of(int m_chipset) { return snap().chipset_level[m_chipset]; }
};

TEST_F(RunChoices, AKillCrossingTwoThresholdsOffersTwoLevelUpsInTurn) {
    start();
    ASSERT_FALSE(pm().levelup_shown());
    // The table is indexed by level, so subtracting the present experience lands exactly on the
    // threshold of level 3.
    kill_worth(table()[3] - snap().exp);  // from level 1 straight past the thresholds of 2 and 3
    ASSERT_TRUE(pm().levelup_shown());
    EXPECT_TRUE(pm().pause_flag);
    EXPECT_EQ(app.scene().time().time_scale(), 0.0f);
    EXPECT_TRUE(shown("levelup_select_panel/popup/items/item_0"));
    EXPECT_TRUE(shown("levelup_select_panel/popup/items/item_2"));
    EXPECT_FALSE(shown("levelup_select_panel/popup/items/item_3")) << "three choices without VIP";

    // Read before the click, because the second offer follows at once and may refill the list.
    const int first = pm().levelup_select_index[0];
    const int before = level_of(first);
    ASSERT_TRUE(click("levelup_select_panel/popup/items/item_0"));
    EXPECT_EQ(level_of(first), before + 1);
    EXPECT_EQ(pm().getLevel(), 2);
    EXPECT_TRUE(pm().levelup_shown()) << "the second level-up follows at once";
    EXPECT_TRUE(pm().pause_flag);

    // digit2 takes the second item of the second offer, without the pointer.
    app.tap_key(engine::Key::digit2);  // the keys pick too
    app.step_frames(1);
    EXPECT_EQ(pm().getLevel(), 3);
    EXPECT_FALSE(pm().levelup_shown());
    EXPECT_FALSE(pm().pause_flag);
    EXPECT_EQ(app.scene().time().time_scale(), 1.0f);
    // After the last choice the robot is left with some invincible time as the battle resumes.
    EXPECT_GT(pm()._player1->invincible_time, 0.0f);
}

TEST_F(RunChoices, ChoosingShowsTheBannerOfTheNewLevel) {
    start(true);
    const auto& texts = dm.uILanguageData;
    for (int round = 0; round < 5; ++round) {
        // Puts the experience at the next threshold by hand, since each round calls
        // levelup_event() directly instead of killing a monster.
        snap().exp = table()[pm().getLevel() + 1];
        // Only the default gun may be raised, so every offer is that one item.
        dm.myPlayerData.placed_chipsets[0].chipsets = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        // The gun starts at level 1, so four rounds raise it to 5 and the fifth leaves here.
        if (level_of(0) >= PlayManager::MAX_CHIPSET_LEVEL) break;
        pm().reroll_cnt = 0;
        pm().levelup_event();
        ASSERT_TRUE(pm().levelup_shown());
        const int next = level_of(0) + 1;
        EXPECT_NE(text("levelup_select_panel/popup/items/item_0/title")
                      .find(next >= 5 ? "LV.MAX" : "LV.0" + std::to_string(next)),
                  std::string::npos);
        ASSERT_TRUE(click("levelup_select_panel/popup/items/item_0"));
        // Levels 2 to 4 use one banner text, the step to level 5 another.
        const int entry = next < 5 ? 74 : 80;
        ASSERT_FALSE(lobby.banners.empty());
        EXPECT_EQ(lobby.banners.back(),
                  format_text(text_entry(texts.ui_script, entry), {text_entry(texts.chipset_name, 0)}));
    }
    EXPECT_EQ(level_of(0), 5);
}

// The first reroll costs 20 and the second 40. With 59 rubies the first leaves 39, one short of
// the second; with 100 both are paid and 40 remain; with 19 not even the first is.
struct RerollCase {
    const char* name;
    int rubies;
    int rerolls_paid;  // of two tries
    int rubies_left;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one in RunChoices.
class Reroll : public RunChoices, public ::testing::WithParamInterface<RerollCase> {};

TEST_P(Reroll, PaysTwentyThenFortyAndRefusesWithoutSpending) {
    const RerollCase c = GetParam();
    start();
    dm.myPlayerData.ruby = c.rubies;
    kill_worth(table()[2] - snap().exp);
    ASSERT_TRUE(pm().levelup_shown());
    EXPECT_FALSE(shown("levelup_select_panel/popup/reroll_btn")) << "the button waits two seconds";
    engine::LogCapture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The wait is repeated on each try, because the button hides for two seconds after a
        // reroll as well. It runs out although the battle is frozen.
        app.step_seconds(2.1f);
        ASSERT_TRUE(shown("levelup_select_panel/popup/reroll_btn")) << attempt;
        EXPECT_EQ(text("levelup_select_panel/popup/reroll_btn/price"), attempt == 0 ? "X20" : "X40");
        const int cnt = pm().reroll_cnt;
        ASSERT_TRUE(click("levelup_select_panel/popup/reroll_btn"));
        // A refused click still counts as a click, so an unchanged reroll_cnt is what tells a
        // refusal from a paid reroll.
        if (pm().reroll_cnt == cnt) break;  // refused
    }
    EXPECT_EQ(pm().reroll_cnt, c.rerolls_paid);
    EXPECT_EQ(dm.myPlayerData.ruby, c.rubies_left);
    EXPECT_TRUE(pm().levelup_shown()) << "the offer stays";
    // The refusal shows up in the log with the game's own text, so the capture has to be open
    // before the first try.
    if (c.rerolls_paid < 2) EXPECT_TRUE(log.contains(text_entry(dm.uILanguageData.ui_script, 3)));
    if (c.rerolls_paid == 2) {
        app.step_seconds(2.5f);
        EXPECT_FALSE(shown("levelup_select_panel/popup/reroll_btn")) << "no third reroll";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Reroll,
                         ::testing::Values(RerollCase{"too_few", 19, 0, 19}, RerollCase{"one", 59, 1, 39},
                                           RerollCase{"both", 100, 2, 40}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(RunChoices, TheOpeningLevelUpsOfABodyMk3ComeBeforeTheTitle) {
    // Set before start(), since the opening level-ups are worked out as the run begins.
    dm.myPlayerData.bernard_version = 3;
    start(true);
    int offers = 0;
    // The limit of ten keeps a fault from looping for ever; the exact number of offers is checked
    // afterwards.
    while (pm().levelup_shown() && offers < 10) {
        EXPECT_EQ(lobby.titles, 0) << "offer " << offers;
        ++offers;
        ASSERT_TRUE(click("levelup_select_panel/popup/items/item_0"));
    }
    EXPECT_EQ(offers, 4);  // level 1 up to level 5
    EXPECT_EQ(pm().getLevel(), 5);
    EXPECT_EQ(lobby.titles, 1);
    EXPECT_FALSE(pm().pause_flag);
}

TEST_F(RunChoices, ABoxShowsItsArtifactAndTakingItAppliesIt) {
    start();
    PlayManager& p = pm();
    // Puts the box 0.3 units from the robot, near enough to be touched within the 0.2 s stepped
    // next.
    p.spawn_box(p.player1_obj->transform().position() + engine::Vec3{0.3f, 0, 0});
    app.step_seconds(0.2f);
    ASSERT_TRUE(p.artifact_offer_shown());
    EXPECT_TRUE(p.pause_flag);
    // Copied before the panel is answered, as the later checks need the id that was on offer.
    const int a = p.current_artifact;
    const ArtifactInform& row = dm.artifactInformData.artifacts.at(a);
    EXPECT_EQ(text("new_artifact_panel/popup/name"), text_entry(dm.uILanguageData.artifact_name, a));
    // Measured before taking, so the check after the click sees the artifact's own share, whatever
    // the robot already had.
    const float before = p._player1->get_grade_amount(row.option0);
    ASSERT_TRUE(click("new_artifact_panel/popup/take_btn"));
    EXPECT_EQ(snap().artifact_list, std::vector<int>{a});
    EXPECT_FLOAT_EQ(p._player1->get_grade_amount(row.option0), before + row.option_amount0);
    EXPECT_FALSE(p.pause_flag);
    EXPECT_FALSE(shown("new_artifact_panel"));
}

TEST_F(RunChoices, LeavingAnArtifactKeepsTheListAsItWas) {
    start();
    // Opens the offer directly, without a box.
    pm().new_artifact_event();
    ASSERT_TRUE(click("new_artifact_panel/popup/leave_btn"));
    EXPECT_TRUE(snap().artifact_list.empty());
    EXPECT_FALSE(pm().pause_flag);
}

// result is the one outcome the event will have. artifacts matters for the copy case, which needs
// something to copy from.
struct EventCase {
    const char* name;
    IdAmount result;
    std::vector<int> artifacts;  // held before
};

class EventResult : public RunChoices, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventResult, EachResultKindAppliesAndReadsInTheResultView) {
    const EventCase c = GetParam();
    start();
    GameInform& game = *dm.gameInform;
    // One event with one choice, and below it one result for that choice, so whatever is drawn
    // must lead to the row under test.
    game.event_datas = {EventData{0, {0}}};
    game.event_select_datas = {EventSelectData{0, {c.result}}};
    snap().artifact_list = c.artifacts;
    Player1& robot = *pm()._player1;
    // Low enough for a heal to be visible. It is set before the snapshot is copied into was.
    snap().current_hp = 10;
    const Player1Data was = snap();
    const auto& texts = dm.uILanguageData;
    engine::LogCapture log;
    pm().show_event_panel();
    ASSERT_TRUE(pm().event_shown());
    EXPECT_EQ(text("event_panel/popup/title"), text_entry(texts.event_title, 0));
    ASSERT_TRUE(click("event_panel/popup/choice_view/choice_0"));
    EXPECT_TRUE(shown("event_panel/popup/result_view"));
    EXPECT_EQ(text("event_panel/popup/result_view/result"), text_entry(texts.event_select_result, 0));
    const std::string lines = text("event_panel/popup/result_view/lines");
    // A live reference, unlike was, which is a copy from before the event; the pair gives before
    // and after.
    const Player1Data& now = snap();
    // The event picks its chipset or artifact at random and leaves the index here, so the expected
    // texts and levels can be built from the actual pick.
    const int picked = pm().latest_random_index[0];
    switch (c.result.id) {
        case ITEM_OPTION_ID::HEAL_NOW:
            // At least about half of max_hp is added, with 1 allowed for rounding: with a max_hp
            // of 100 the result must be above 59.
            EXPECT_GT(now.current_hp, 10.0f + robot.max_hp * 0.5f - 1);
            break;
        case ITEM_OPTION_ID::RANDOM_CHIPSET_LEVELUP:
            ASSERT_GE(picked, 0);
            EXPECT_EQ(now.chipset_level[picked], was.chipset_level[picked] + c.result.amount);
            // Moving the experience to the new level's threshold also keeps the raise from setting
            // off an ordinary level-up offer, which the next line checks.
            EXPECT_EQ(now.exp, table()[pm().getLevel()]) << "the bar restarts at the new level";
            EXPECT_FALSE(pm().levelup_shown());
            EXPECT_EQ(lines, format_text(text_entry(texts.item_option_content, 91),
                                         {text_entry(texts.chipset_name, picked),
                                          "+" + std::to_string(c.result.amount)}));
            break;
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_COPY:
            ASSERT_EQ(now.artifact_list.size(), c.artifacts.size() + 1);
            EXPECT_EQ(now.artifact_list.back(), picked);
            // The copy must be one of those held before; with 3 and 7 the list ends in a second 3
            // or a second 7.
            EXPECT_NE(std::find(c.artifacts.begin(), c.artifacts.end(), picked), c.artifacts.end());
            EXPECT_EQ(lines, format_text(text_entry(texts.item_option_content, 92),
                                         {text_entry(texts.artifact_name, picked)}));
            break;
        case ITEM_OPTION_ID::RANDOM_ARTIFACT_GET:
            ASSERT_EQ(now.artifact_list.size(), c.artifacts.size() + 1);
            EXPECT_EQ(now.artifact_list.back(), picked);
            break;
        case ITEM_OPTION_ID::MEDIKIT_MAKE:
            // One medikit for each child of event_medi_ptr.
            EXPECT_EQ(pm().medikit_ptr->child_count(), robot.event_medi_ptr->child_count());
            break;
        default:
            // An id past RUBY_ADD without a case of its own, such as 400, is refused: nothing is
            // stored, the log names it and the result shows no line.
            if (c.result.id > ITEM_OPTION_ID::RUBY_ADD) {
                EXPECT_TRUE(now.event_buff_list.empty());
                EXPECT_TRUE(log.contains("out of range"));
                EXPECT_EQ(lines, "");
            } else {
                ASSERT_EQ(now.event_buff_list.size(), 1u);
                EXPECT_EQ(now.event_buff_list[0], c.result);
                // The run's bonus has to reach the robot's totals as well as the list. The
                // equality also relies on nothing else adding to that option here.
                EXPECT_FLOAT_EQ(robot.get_grade_amount(c.result.id), static_cast<float>(c.result.amount));
                const std::string& format = text_entry(texts.item_option_content, c.result.id);
                // An amount of 5 reads as "+5", while 0 leaves the text with its placeholder
                // untouched.
                EXPECT_EQ(lines, c.result.amount == 0
                                     ? format
                                     : format_text(format, {"+" + std::to_string(c.result.amount)}));
            }
    }
    EXPECT_TRUE(pm().pause_flag) << "the result view keeps the battle frozen";
    ASSERT_TRUE(click("event_panel/popup/result_view/close_btn"));
    EXPECT_FALSE(pm().event_shown());
    EXPECT_FALSE(pm().pause_flag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventResult,
    ::testing::Values(EventCase{"heal", {ITEM_OPTION_ID::HEAL_NOW, 0}, {}},
                      EventCase{"raise_chipset", {ITEM_OPTION_ID::RANDOM_CHIPSET_LEVELUP, 1}, {}},
                      EventCase{"copy_artifact", {ITEM_OPTION_ID::RANDOM_ARTIFACT_COPY, 0}, {3, 7}},
                      EventCase{"grant_artifact", {ITEM_OPTION_ID::RANDOM_ARTIFACT_GET, 0}, {}},
                      EventCase{"medikits", {ITEM_OPTION_ID::MEDIKIT_MAKE, 0}, {}},
                      EventCase{"run_bonus", {ITEM_OPTION_ID::RUBY_ADD, 5}, {}},
                      EventCase{"bonus_zero_unformatted", {ITEM_OPTION_ID::DEF, 0}, {}},
                      EventCase{"out_of_range", {400, 3}, {}}),
    [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(RunChoices, AMissingEventChoiceRowShowsTheResultAndTheRunGoesOn) {
    start();
    // The event names choice row 7, and the next line empties the table that should hold it.
    dm.gameInform->event_datas = {EventData{0, {7}}};
    dm.gameInform->event_select_datas.clear();
    engine::LogCapture log;
    pm().show_event_panel();
    ASSERT_TRUE(click("event_panel/popup/choice_view/choice_0"));
    EXPECT_TRUE(log.contains("no event_select_datas row 7"));
    // The event lists one choice, so a second button must not appear even though the row is
    // missing.
    EXPECT_FALSE(shown("event_panel/popup/choice_view/choice_1"));
    ASSERT_TRUE(click("event_panel/popup/result_view/close_btn"));
    EXPECT_FALSE(pm().pause_flag);
}

TEST_F(RunChoices, AnEmptyArtifactTableOpensNothingAndTheRunGoesOn) {
    start();
    dm.artifactInformData.artifacts.clear();
    engine::LogCapture log;
    pm().new_artifact_event();
    EXPECT_FALSE(pm().artifact_offer_shown());
    EXPECT_FALSE(pm().pause_flag);
    // Counted instead of merely searched for, because the message must appear exactly once.
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const auto& l) { return l.text.find("artifact table is empty") != std::string::npos; }),
              1);
}

TEST_F(RunChoices, FewerCandidatesThanChoicesShowWhatExistsWithoutReroll) {
    start();
    // Rubies in plenty, so a hidden reroll button can't be put down to the price.
    dm.myPlayerData.ruby = 500;
    dm.myPlayerData.placed_chipsets[0].chipsets = {1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    engine::LogCapture log;
    kill_worth(table()[2] - snap().exp);
    ASSERT_TRUE(pm().levelup_shown());
    EXPECT_TRUE(shown("levelup_select_panel/popup/items/item_0"));
    EXPECT_FALSE(shown("levelup_select_panel/popup/items/item_1"));
    EXPECT_TRUE(log.contains("1 candidates for 3 choices"));
    // Longer than the two seconds the button normally waits, so it is absent for good and not just
    // late.
    app.step_seconds(2.5f);
    EXPECT_FALSE(shown("levelup_select_panel/popup/reroll_btn")) << "one item has no reroll";
    // Nothing left to raise: the offer closes and the experience stays banked.
    snap().chipset_level[1] = PlayManager::MAX_CHIPSET_LEVEL;
    // With chipset 1 at the top there is no candidate left. The call must shut the open offer and
    // lift the freeze, or the run would stand still with nothing to pick.
    pm().levelup_event();
    EXPECT_FALSE(pm().levelup_shown());
    EXPECT_FALSE(pm().pause_flag);
}

TEST_F(RunChoices, PauseStopsMonstersTimersAndRoutinesAndResumeRestoresThem) {
    start();
    PlayManager& p = pm();
    auto& at = app.scene().create_object("at");
    // Eight units away, so the monster has ground to cover and its position shows whether it is
    // moving.
    at.transform().set_position(p.player1_obj->transform().position() + engine::Vec3{8, 0, 0});
    battle->spawner().SpawnMonster(0, at.handle(), {});
    app.step_seconds(0.1f);
    ASSERT_FALSE(battle->spawner().spawned_enemy.empty());
    EnemyMonster& monster = *battle->spawner().spawned_enemy[0];
    int ticks = 0;
    int calls = 0;
    // The counter is passed as a parameter and not captured. The closure is a temporary that dies
    // with this statement, while a coroutine's parameters live on in its frame.
    p.start_routine([](int& m_ticks) -> engine::Routine {
        while (true) {
            co_await engine::wait_seconds(0.1f);
            ++m_ticks;
        }
    }(ticks));
    // Due after 0.5 s, so it would fire during the one-second pause if its timer kept running, and
    // does fire in the second after resuming.
    p.invoke([&calls] { ++calls; }, 0.5f);
    app.press_back();  // without a lobby the battle's own back key pauses
    app.step_frames(1);
    ASSERT_TRUE(p.pause_shown());
    EXPECT_TRUE(shown("pause_panel/popup/robot"));
    // Noted once the pause panel is up, because the monster may still move in the frame that opens
    // it.
    const engine::Vec3 was = monster.transform().position();
    const int ticks_was = ticks;
    app.step_seconds(1.0f);
    // Exact equality is meant: a frozen monster may not drift at all.
    EXPECT_EQ(monster.transform().position(), was);
    EXPECT_EQ(ticks, ticks_was);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(click("pause_panel/popup/resume_btn"));
    EXPECT_FALSE(p.pause_flag);
    app.step_seconds(1.0f);
    EXPECT_NE(monster.transform().position(), was);
    EXPECT_GT(ticks, ticks_was);
    // Once, so the pause neither dropped the delayed call nor doubled it.
    EXPECT_EQ(calls, 1);
}

TEST_F(RunChoices, TheBackKeyDuringALevelUpPausesOverItAndKeepsItFrozen) {
    start();
    kill_worth(table()[2] - snap().exp);
    ASSERT_TRUE(pm().levelup_shown());
    app.press_back();
    app.step_frames(1);
    EXPECT_TRUE(pm().pause_shown());
    // Had the key reached the offer, the level would now be 2.
    app.tap_key(engine::Key::digit1);  // the offer under the pause panel takes no keys
    app.step_frames(1);
    EXPECT_EQ(pm().getLevel(), 1);
    // With the pause panel open the same key closes it again, and the offer below stays as it was.
    app.press_back();
    app.step_frames(1);
    EXPECT_FALSE(pm().pause_shown());
    EXPECT_TRUE(pm().levelup_shown());
    EXPECT_TRUE(pm().pause_flag) << "closing the pause panel leaves the offer's freeze";
    ASSERT_TRUE(click("levelup_select_panel/popup/items/item_0"));
    // Only answering the offer ends the freeze, as no other panel is open by then.
    EXPECT_FALSE(pm().pause_flag);
}

TEST_F(RunChoices, ThePausePanelShowsLevelChipsetsAndArtifactsWithTheirDetail) {
    start();
    // Artifact 5 is held twice on purpose: the list fills slots 0, 1 and 2, which leaves slot 3
    // hidden.
    snap().artifact_list = {5, 5, 38};
    snap().chipset_level[3] = 5;
    ASSERT_TRUE(click("pause_btn"));
    ASSERT_TRUE(pm().pause_shown());
    // The level is the sum of the chipset levels: 1 for the default gun and 5 for chipset 3 make
    // 6.
    EXPECT_EQ(text("pause_panel/popup/robot/level"), "<color=#efac28>LV.06</color> (0.00%)");
    EXPECT_EQ(text("pause_panel/popup/robot/stats_0/row_0/value"),
              format_text("{0}/{1}", {Round2nd(snap().current_hp), pm()._player1->max_hp}));
    ASSERT_TRUE(click("pause_panel/popup/tab_1"));
    // Chipsets at level 0 are left out, so the second slot, chipset_1, shows chipset 3 and the
    // third stays hidden.
    EXPECT_EQ(pm().current_pause_chipset_ids, (std::vector<int>{0, 3}));
    EXPECT_EQ(text("pause_panel/popup/chipsets/chipset_1/level"), "LV.<color=red>MAX</color>");
    EXPECT_FALSE(shown("pause_panel/popup/chipsets/chipset_2"));
    ASSERT_TRUE(click("pause_panel/popup/tab_2"));
    EXPECT_TRUE(shown("pause_panel/popup/artifacts/artifact_1")) << "two copies take two slots";
    EXPECT_FALSE(shown("pause_panel/popup/artifacts/artifact_3"));
    EXPECT_FALSE(shown("pause_panel/popup/artifacts/empty"));
    // The third slot holds artifact 38, whose name the detail must show.
    ASSERT_TRUE(click("pause_panel/popup/artifacts/artifact_2"));
    EXPECT_EQ(text("artifact_detail_panel/popup/name"), text_entry(dm.uILanguageData.artifact_name, 38));
    // Panels close from the top down: this press takes the detail away and leaves the pause panel
    // for the enter key.
    app.press_back();  // the detail closes first
    app.step_frames(1);
    EXPECT_FALSE(pm().detail_shown());
    EXPECT_TRUE(pm().pause_shown());
    app.tap_key(engine::Key::enter);  // resume
    app.step_frames(1);
    EXPECT_FALSE(pm().pause_flag);
}

}  // namespace
}  // namespace chipstorm
