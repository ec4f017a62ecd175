// Loading the static tables from small fixture files.

#include <gtest/gtest.h>

#include "data_test_util.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {
namespace {

// Loads the static tables from small fixture folders and checks the rows and texts that end up in
// the manager. LoadStaticData fills everything in one call, so hooks, the record's language code
// and the widget callbacks have to be set before it, and tables are read only after it. Some
// tables are grouped by number, some are read row by row, and the JSON ones stay unset when their
// file is absent. The last test checks how the desktop language is taken from environment
// variables.
class StaticTablesTest : public ::testing::Test {
protected:
    DataManager dm = test::make_manager();
};

TEST_F(StaticTablesTest, GroupsChipsetGradesAndLevelsByNumber) {
    dm.LoadStaticData();
    const auto& chipsets = dm.chipsetInformData.chipsets;
    // Rows 0/0, 0/1, 0/1, 1/0: the repeated 0/1 row is ignored.
    ASSERT_EQ(chipsets.size(), 2u);
    // The size is asserted before indexing, so a grouping error ends the test here instead of
    // reading past the list. Chipset 0 has three rows but two different grades.
    ASSERT_EQ(chipsets[0].grade_data.size(), 2u);
    EXPECT_EQ(chipsets[0].grade_data[1].grade, 1);
    EXPECT_EQ(chipsets[0].grade_data[1].option_amount, 10);
    EXPECT_EQ(chipsets[0].grade_data[1].type, 0);
    ASSERT_EQ(chipsets[1].grade_data.size(), 1u);
    EXPECT_EQ(chipsets[1].id, 1);
    EXPECT_EQ(chipsets[1].weapon, -1);
    EXPECT_EQ(chipsets[1].grade_data[0].type, 4);

    ASSERT_EQ(chipsets[0].level_data.size(), 2u);
    EXPECT_FLOAT_EQ(chipsets[0].level_data[1].timer, 0.7f);
    ASSERT_EQ(chipsets[1].level_data.size(), 1u);  // repeated level row ignored
    EXPECT_FLOAT_EQ(chipsets[1].level_data[0].range, 9.5f);
}

TEST_F(StaticTablesTest, GroupsDroneGradesWithTypeFromColumnTwo) {
    dm.LoadStaticData();
    const auto& drones = dm.droneInformData.drones;
    ASSERT_EQ(drones.size(), 2u);
    ASSERT_EQ(drones[0].grade_data.size(), 2u);
    EXPECT_EQ(drones[0].grade_data[1].grade, 1);
    // The half in 10.5 would be lost if this column were read as a whole number.
    EXPECT_FLOAT_EQ(drones[0].grade_data[1].option_amount, 10.5f);
    EXPECT_EQ(drones[1].grade_data[0].type, 91);
    EXPECT_EQ(drones[1].grade_data[0].value1, 30);
    EXPECT_FLOAT_EQ(drones[1].grade_data[0].fvalue1, 0.5f);
}

TEST_F(StaticTablesTest, ReadsRowTablesByColumn) {
    dm.LoadStaticData();
    ASSERT_EQ(dm.monsterInformData.monsters.size(), 2u);
    const auto& shooter = dm.monsterInformData.monsters[1];
    EXPECT_EQ(shooter.hp, 60);
    EXPECT_EQ(shooter.type, 1);
    EXPECT_FLOAT_EQ(shooter.bullet_range, 7.5f);
    EXPECT_FLOAT_EQ(shooter.chipset_drop_rate, 0.25f);
    // A 0 in a skill column must stay different from a -1, so an id of 0 may not be treated as an
    // absent one.
    EXPECT_EQ(shooter.skill_id1, 0);
    EXPECT_EQ(shooter.skill_id3, -1);
    ASSERT_EQ(dm.bossInformData.monsters.size(), 1u);
    EXPECT_EQ(dm.bossInformData.monsters[0].skill_id2, 1);
    ASSERT_EQ(dm.monsterSkillInformData.monster_skills.size(), 2u);
    EXPECT_FLOAT_EQ(dm.monsterSkillInformData.monster_skills[1].fvalue2, 0.5f);
    ASSERT_EQ(dm.artifactInformData.artifacts.size(), 1u);
    EXPECT_EQ(dm.artifactInformData.artifacts[0].option0, 31);
    EXPECT_FLOAT_EQ(dm.artifactInformData.artifacts[0].option_amount0, 12.5f);
}

// The game scene reads the tables once for the battle templates and again with the
// record's language: a second read replaces every table, it never adds its rows again.
TEST_F(StaticTablesTest, ReadingTheTablesAgainReplacesThem) {
    // The lambda reads the tables anew at each call and may run only after a load, because it
    // indexes the first chipset. It also counts that chipset's levels, since nested rows could
    // double while the outer list kept its size.
    const auto sizes = [&] {
        return std::vector<std::size_t>{dm.monsterInformData.monsters.size(),
                                        dm.bossInformData.monsters.size(),
                                        dm.monsterSkillInformData.monster_skills.size(),
                                        dm.artifactInformData.artifacts.size(),
                                        dm.chipsetInformData.chipsets.size(),
                                        dm.chipsetInformData.chipsets[0].level_data.size(),
                                        dm.droneInformData.drones.size(),
                                        dm.statInformData.stats.size(),
                                        dm.uILanguageData.ui_obj.size()};
    };
    dm.LoadStaticData();
    const auto once = sizes();
    dm.LoadStaticData();
    EXPECT_EQ(sizes(), once);
}

TEST_F(StaticTablesTest, StatMatrixGivesSixteenColumnsOfEveryRow) {
    dm.LoadStaticData();
    const auto& stats = dm.statInformData.stats;
    ASSERT_EQ(stats.size(), 16u);
    for (int s = 0; s < 16; ++s) {
        ASSERT_EQ(stats[s].level_value.size(), 40u) << "stat " << s;
        // Each fixture cell encodes its own place as stat * 100 + level + 0.5, so stat 3 at level
        // 39 holds 339.5. A shifted column or swapped rows and columns would give a different
        // number.
        EXPECT_FLOAT_EQ(stats[s].level_value[39], s * 100 + 39.5f) << "stat " << s;
    }
    EXPECT_FLOAT_EQ(stats[15].level_value[0], 1500.5f);
}

TEST_F(StaticTablesTest, ReadsJsonTablesWithNestedRecords) {
    dm.LoadStaticData();
    // The JSON tables may be unset, so all four are checked before any is dereferenced. The at()
    // calls below throw on a short list, which fails the test without reading past the end.
    ASSERT_TRUE(dm.chapterInformData && dm.epicInformData && dm.bcInformData && dm.gameInform);
    const auto& chapter0 = dm.chapterInformData->chapters.at(0);
    EXPECT_FLOAT_EQ(chapter0.waves.at(0).wave_time, 20.5f);
    EXPECT_FLOAT_EQ(chapter0.waves.at(0).monster_packs.at(0).spawn_interval, 1.25f);
    EXPECT_EQ(dm.chapterInformData->chapters.at(1).waves.size(), 2u);
    EXPECT_EQ(dm.gameInform->player1_level_exp.size(), 51u);
    EXPECT_EQ(dm.gameInform->achieve_datas.at(0).achieve_categroy, 2);
    EXPECT_EQ(dm.gameInform->achieve_datas.at(0).reward_datas.at(0).rewards.at(0).amount, 30);
    EXPECT_EQ(dm.gameInform->daily_shop_data.at(4).buy_get.id, 3);
    EXPECT_FLOAT_EQ(dm.gameInform->dialog_data.at(1).d_texts.at(0).show_time, 2.5f);
}

TEST(StaticTablesMissing, MissingJsonTablesAreLoggedAndLeftUnset) {
    // This folder has the row tables but none of the four JSON ones. Each missing table must leave
    // its own message, and loading must go on to the rest.
    auto dm = test::make_manager("csv_only");
    engine::LogCapture log;
    dm.LoadStaticData();
    for (const char* name : {"chapter_inform", "epic_inform", "bc_inform", "game_inform"}) {
        EXPECT_TRUE(log.contains(std::string("No ") + name + " Data!!!")) << name;
    }
    EXPECT_FALSE(dm.chapterInformData || dm.epicInformData || dm.bcInformData || dm.gameInform);
    EXPECT_EQ(dm.chipsetInformData.chipsets.size(), 1u);  // loading went on
}

TEST_F(StaticTablesTest, MissingLanguageCellShiftsLaterEntriesUp) {
    dm.LoadStaticData();
    const auto& texts = dm.uILanguageData;
    EXPECT_EQ(texts.ui_obj.size(), 6u);
    // Five entries instead of six show that the empty cell is skipped and not kept as a blank, so
    // index 4 holds the text of row 6. The other lists keep their own count: stat_content1[4] is
    // still row 5. Code that indexes these texts has to allow for the shift.
    ASSERT_EQ(texts.stat_name.size(), 5u);
    EXPECT_EQ(texts.stat_name[4], "en 12.6");
    EXPECT_EQ(texts.stat_content1[4], "en 13.5");
    EXPECT_EQ(texts.dialog[5], "en 23.6");
}

TEST_F(StaticTablesTest, FillsEachWidgetArrayFromItsOwnList) {
    // The callbacks write into this vector by reference during the load, so it gets its full size
    // first.
    std::vector<std::string> shown(3);
    dm.ui_texts = {[&](const std::string& t) { shown[0] = t; }};
    // The first widget is missing and must be passed over without a call. The second still gets
    // entry 2 of its list, so an empty place does not move the following texts.
    dm.ui2_texts = {nullptr, [&](const std::string& t) { shown[1] = t; }};
    dm.ui3_texts = {[&](const std::string& t) { shown[2] = t; }};
    dm.LoadStaticData();
    EXPECT_EQ(shown, (std::vector<std::string>{"en 1.1", "en 2.2", "en 3.1"}));
}

// The record's language code, the device locale and the first text expected. The prefix of that
// text tells which language folder was read.
struct FolderCase {
    const char* language_code;
    const char* locale;
    const char* first_text;
};

class LanguageFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LanguageFolderTest, RecordCodeWinsElseDeviceLanguage) {
    const auto& c = GetParam();
    auto dm = test::make_manager();
    const std::string locale = c.locale;
    // This replaces the fixed answer that make_manager installs. The lambda holds its own copy of
    // the locale string.
    dm.hooks.system_language = [locale] { return system_language_of_locale(locale); };
    dm.myPlayerData.language_code = c.language_code;
    dm.LoadStaticData();
    ASSERT_FALSE(dm.uILanguageData.ui_obj.empty());
    EXPECT_EQ(dm.uILanguageData.ui_obj[0], c.first_text);
}

// A known record code, en, ko or jp, wins over the device. An empty or unknown one falls back to
// the device language, so fr on a Japanese device gives jp. ja is not a known code, since the
// Japanese folder is called jp, and with an empty locale it ends in English, as every other device
// language does.
INSTANTIATE_TEST_SUITE_P(
    Folders, LanguageFolderTest,
    ::testing::Values(FolderCase{"", "fr_FR.UTF-8", "en 1.1"}, FolderCase{"", "ko_KR.UTF-8", "ko 1.1"},
                      FolderCase{"", "ja_JP.UTF-8", "jp 1.1"}, FolderCase{"", "C", "en 1.1"},
                      FolderCase{"ko", "ja_JP.UTF-8", "ko 1.1"}, FolderCase{"jp", "", "jp 1.1"},
                      FolderCase{"en", "ko_KR", "en 1.1"}, FolderCase{"fr", "ja_JP", "jp 1.1"},
                      FolderCase{"ja", "", "en 1.1"}));

TEST(DesktopLanguage, LcAllOverridesLang) {
    struct Env {
        const char *lc_all, *lc_messages, *lang;
        SystemLanguage expected;
    };
    // LC_ALL comes first, then LC_MESSAGES, then LANG. An empty value counts as not set, so the
    // first row goes on to the Korean LANG, and with all three empty the result is Other.
    const Env cases[] = {{"", "", "ko_KR.UTF-8", SystemLanguage::Korean},
                         {"ja_JP.UTF-8", "", "ko_KR.UTF-8", SystemLanguage::Japanese},
                         {"", "ja_JP", "fr_FR", SystemLanguage::Japanese},
                         {"", "", "", SystemLanguage::Other}};
    // The variables belong to the whole process, so every round sets all three and nothing is
    // carried over from the round before. They are removed after the loop.
    for (const auto& e : cases) {
        ::setenv("LC_ALL", e.lc_all, 1);
        ::setenv("LC_MESSAGES", e.lc_messages, 1);
        ::setenv("LANG", e.lang, 1);
        EXPECT_EQ(desktop_system_language(), e.expected) << e.lc_all << "|" << e.lc_messages << "|" << e.lang;
    }
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
}

}  // namespace
}  // namespace chipstorm
