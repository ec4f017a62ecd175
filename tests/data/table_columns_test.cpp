// Columns found by header name: any order reads the same, and a missing or
// misspelt header is an error that names the file and the column.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/table_checker.hpp"
#include "data/table_reader.hpp"
#include "data_test_util.hpp"
#include "platform/base/log.hpp"
#include "platform/base_temp_dir.hpp"

namespace chipstorm {
namespace {

namespace fs = std::filesystem;

std::string read_table_file(const fs::path& m_path) {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table with its columns after the label in reverse order.
std::string reversed_columns(const std::string& m_csv) {
    std::istringstream in(m_csv);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        // The header line is turned round like the rest, so each name still stands over its own
        // values: label,a,b,c becomes label,c,b,a. The first cell stays, so each line must have at
        // least one, and the split at bare commas needs a table without quoted ones.
        std::reverse(cells.begin() + 1, cells.end());
        for (std::size_t c = 0; c < cells.size(); ++c) out += (c ? "," : "") + cells[c];
        out += '\n';
    }
    return out;
}

// Gathers the columns into one tuple so two monsters compare with a single ==. A column left out
// here would not be compared by the test below.
auto fields(const MonsterInform& m) {
    return std::make_tuple(m.id, m.hp, m.move_speed, m.collision_interval, m.collision_dmg, m.def, m.exp,
                           m.type, m.bullet_interval, m.bullet_speed, m.bullet_dmg, m.bullet_range,
                           m.etc_value, m.medikit_drop_rate, m.ruby_drop_rate, m.chipset_drop_rate,
                           m.skill_id1, m.skill_id2, m.skill_id3);
}

TEST(TableColumns, AnyColumnOrderReadsTheSameRows) {
    const std::string text = read_table_file(test::fixture_dir("tables") / "csv" / "monster.csv");
    MonsterInformData straight, reversed;
    EXPECT_TRUE(table_reader::read_monsters(engine::CsvTable::parse(text), straight).empty());
    EXPECT_TRUE(
        table_reader::read_monsters(engine::CsvTable::parse(reversed_columns(text)), reversed).empty());
    // ASSERT, since the loop indexes both lists; the fixed count of two also keeps two empty
    // readings from passing as equal.
    ASSERT_EQ(straight.monsters.size(), 2u);
    ASSERT_EQ(reversed.monsters.size(), straight.monsters.size());
    for (std::size_t i = 0; i < straight.monsters.size(); ++i)
        EXPECT_EQ(fields(reversed.monsters[i]), fields(straight.monsters[i])) << "monster " << i;
}

TEST(TableColumns, MisspeltHeaderIsAnErrorNamingFileAndColumn) {
    const base_test::TempDir tmp;  // unique: other test runs may share the temporary folder
    const fs::path dir = tmp.path() / "tables";
    fs::copy(test::fixture_dir("tables"), dir, fs::copy_options::recursive);
    const fs::path monsters = dir / "csv" / "monster.csv";
    std::string text = read_table_file(monsters);
    // The 12 is the length of ",move_speed," with both commas, which tie the match to a whole
    // header cell. The header must contain it, as replace throws when find returns npos.
    text.replace(text.find(",move_speed,"), 12, ",move_sped,");
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(monsters, std::ios::binary | std::ios::trunc) << text;

    DataManager dm(engine::Resources(dir), engine::make_memory_store());
    // Set up before LoadStaticData, so the loader's message falls within the capture.
    engine::LogCapture log;
    dm.LoadStaticData();
    EXPECT_TRUE(log.contains("csv/monster.csv: the header has no column 'move_speed'"));
    ASSERT_EQ(dm.monsterInformData.monsters.size(), 2u);  // the other columns still read
    EXPECT_EQ(dm.monsterInformData.monsters[1].hp, 60);

    std::vector<std::string> lines;
    // The checker reads the same folder by itself and reports the one typo from both sides: the
    // wanted name is absent and the name found is unknown.
    for (const auto& p : TableChecker{engine::Resources(dir)}.check())
        if (p.file == "csv/monster.csv") lines.push_back(p.to_string());
    const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("csv/monster.csv row 0 (line 1): header has no column 'move_speed'"));
    EXPECT_TRUE(has("header column 'move_sped' is not one the game reads"));
}

}  // namespace
}  // namespace chipstorm
