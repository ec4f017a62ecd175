// The table checker on a fixture set with one fault of each kind.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "data/table_checker.hpp"
#include "data_test_util.hpp"

namespace chipstorm {
namespace {

// A problem the broken set has to yield. Row and column are compared exactly, so -1 matches only a
// problem that carries -1 there too, while field and message need only occur somewhere in the
// problem's own texts, and an empty string matches any.
struct Expected {
    const char* file;
    int row;
    int column;
    const char* field;
    const char* message;
    int line = 0;  // 0: not checked
};

class TableCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TableChecker checker{engine::Resources(test::fixture_dir("broken"))};
        // The first list gets five widgets and the other two get no count, which is what lets the
        // ui_obj case below find five widgets against a list of three.
        checker.widget_counts = {5, std::nullopt, std::nullopt};
        problems = checker.check();
    }
    bool found(const Expected& e) const {
        for (const auto& p : problems) {
            if (p.file == e.file && p.row == e.row && p.column == e.column &&
                p.field.find(e.field) != std::string::npos &&
                p.message.find(e.message) != std::string::npos && (e.line == 0 || p.line == e.line)) {
                return true;
            }
        }
        return false;
    }
    std::string all() const {
        std::string text;
        for (const auto& p : problems) text += p.to_string() + "\n";
        return text;
    }
    std::vector<TableProblem> problems;
};

// Asks only that each listed problem is there; further problems in the broken set do not fail this
// test. For instance, row 6 of csv/chipset_grade.csv also yields problems at columns 5 and 6,
// which only the next test pins down.
TEST_F(TableCheckerTest, ReportsEveryBrokenRuleWithItsPlace) {
    const Expected cases[] = {
        {"epic_inform", -1, -1, "", "missing"},
        {"bc_inform", -1, -1, "", "does not read"},
        {"jp/ui_language.csv", -1, -1, "", "missing"},
        {"csv/chipset_grade.csv", 2, 2, "", "grade 2 skips ahead"},
        {"csv/chipset_grade.csv", 3, 1, "", "chipset 2 skips ahead"},
        {"csv/chipset_grade.csv", 4, 4, "", "14 is not in CHIPSET_TYPE"},
        {"csv/chipset_grade.csv", 5, 2, "", "already there"},
        {"csv/chipset_grade.csv", 6, -1, "", "has 5 cells, the header has 7"},
        {"csv/chipset_grade.csv", 7, 2, "", "\"1.5\" is not a whole number"},
        {"csv/chipset_grade.csv", -1, -1, "chipsets", "needs 32"},
        // The quoted line break in row 1 puts row 2 on line 4.
        {"csv/chipset_level.csv", 2, 1, "", "chipset 5, which csv/chipset_grade.csv does not create", 4},
        {"csv/chipset_level.csv", 3, 2, "", "level 3 skips ahead"},
        {"csv/chipset_level.csv", 4, 3, "", "\"fast\" is not a number"},
        {"csv/drone.csv", 2, 1, "", "drone 2 skips ahead"},
        {"csv/drone.csv", 3, 2, "", "92 is not in"},
        {"csv/monster.csv", 1, 8, "", "not in MONSTER_TYPE"},
        {"csv/monster.csv", 1, 17, "", "skill 5"},
        // Skill rows the monsters would skip.
        {"csv/monster_skill.csv", 1, 6, "", "bullets per volley 0 is outside 1..36"},
        {"csv/monster_skill.csv", 2, 2, "", "unknown skill type 7"},
        {"csv/monster_skill.csv", 3, 5, "", "monster 44 to spawn has no template"},
        {"csv/monster_skill.csv", 4, 3, "", "interval must be longer than the invincibility"},
        {"csv/artifact.csv", 1, 4, "", "8 is not in ITEM_OPTION_ID"},
        {"csv/stat.csv", 0, -1, "", "header has 10 cells, the table needs 17"},
        {"chapter_inform", -1, -1, "monster_packs[1].monster_id", "7 is not a position in csv/monster.csv"},
        {"chapter_inform", -1, -1, "monster_packs[3].monster_id", "not a position in csv/boss.csv"},
        {"chapter_inform", -1, -1, "start_dialog", "dialog_data"},
        {"game_inform", -1, -1, "player1_level_exp", "has 50 entries, needs 51"},
        {"game_inform", -1, -1, "atk_speed_ranges", "ascend"},
        {"game_inform", -1, -1, "daily_shop_data", "needs 3"},
        {"game_inform", -1, -1, "daily_reward_ids[1]", "3 is not a position in daily_reward_datas"},
        {"en/ui_language.csv", 1, 2, "", "moves the later texts of ui2_obj up"},
        {"en/ui_language.csv", -1, -1, "ui_obj", "ui_texts has 5 widgets but the list only 3"},
        {"en/ui_language.csv", -1, -1, "ui_script", "needs 101"},
        {"ko/ui_language.csv", -1, -1, "ui2_obj", "has 3 entries, en/ has 2"},
    };
    for (const auto& e : cases)
        EXPECT_TRUE(found(e)) << e.file << " row " << e.row << ": " << e.message << "\n" << all();
}

// The opposite check: in three tables whose rows build on earlier rows, the reported places must
// equal the expected set, so a fault in one row may not set off false reports in the sound rows
// after it.
TEST_F(TableCheckerTest, SoundGroupedRowsAreNotReported) {
    using Place = std::tuple<std::string, int, int>;
    // A set, so several problems at one place count once and the order of reporting does not
    // matter.
    std::set<Place> reported;
    for (const auto& p : problems) {
        // Row 0 is the header and -1 stands for the whole file, so this keeps problems with data
        // rows and drops those such as the chipset count that needs 32.
        if (p.row >= 1 && (p.file == "csv/chipset_grade.csv" || p.file == "csv/chipset_level.csv" ||
                           p.file == "csv/drone.csv")) {
            reported.insert({p.file, p.row, p.column});
        }
    }
    // Row 6 appears three times: it has five cells, numbered 0 to 4, under a header of seven, so
    // the row itself is reported with column -1 and the absent cells 5 and 6 with their own
    // columns.
    const std::set<Place> expected = {
        {"csv/chipset_grade.csv", 2, 2}, {"csv/chipset_grade.csv", 3, 1},  {"csv/chipset_grade.csv", 4, 4},
        {"csv/chipset_grade.csv", 5, 2}, {"csv/chipset_grade.csv", 6, -1}, {"csv/chipset_grade.csv", 6, 5},
        {"csv/chipset_grade.csv", 6, 6}, {"csv/chipset_grade.csv", 7, 2},  {"csv/chipset_level.csv", 2, 1},
        {"csv/chipset_level.csv", 3, 2}, {"csv/chipset_level.csv", 4, 3},  {"csv/drone.csv", 2, 1},
        {"csv/drone.csv", 3, 2}};
    EXPECT_EQ(reported, expected) << all();
}

}  // namespace
}  // namespace chipstorm
