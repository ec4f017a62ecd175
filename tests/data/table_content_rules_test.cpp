// The shipped game's content rules, on a copy of the shipped tables with a few
// rules broken: each broken rule is reported, and the shipped tables pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/table_checker.hpp"
#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"
#include "platform/base_temp_dir.hpp"

namespace chipstorm {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& m_path) {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& m_path, const std::string& m_text) {
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << m_text;
}

class ContentRules : public ::testing::Test {
protected:
    ContentRules() {
        // The tables and texts only, not the art.
        for (const char* part : {"csv", "en", "ko", "jp"})
            fs::copy(shipped / part, dir / part, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().extension() == ".json") fs::copy(entry.path(), dir / entry.path().filename());
    }
    std::vector<std::string> check(bool m_content_rules = true) const {
        TableChecker checker{engine::Resources(dir)};
        checker.content_rules = m_content_rules;
        std::vector<std::string> lines;
        for (const auto& p : checker.check()) lines.push_back(p.to_string());
        return lines;
    }

    const fs::path shipped = engine::Resources::default_root();
    const base_test::TempDir tmp;  // unique: other test runs may share the temporary folder
    const fs::path dir = tmp.path();
};

TEST_F(ContentRules, ShippedTablesKeepThemAndBrokenOnesAreNamed) {
    EXPECT_EQ(check(), std::vector<std::string>{});

    // Boss 9 (row 10) turns from a flower into a basic monster and the novice track is cut short.
    const fs::path bosses = dir / "csv" / "boss.csv";
    std::string text = read_file(bosses);
    std::istringstream in(text);
    std::string out, line;
    for (int r = 0; std::getline(in, line); ++r) {
        if (r == 10) {
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
            cells.at(8) = "0";  // type
            line.clear();
            for (std::size_t c = 0; c < cells.size(); ++c) line += (c ? "," : "") + cells[c];
        }
        out += line + "\n";
    }
    write_file(bosses, out);
    auto game = engine::Json::parse(read_file(dir / "game_inform.json"));
    game["novice_rewards"] = engine::Json::array({1});
    write_file(dir / "game_inform.json", game.dump(1));

    const auto lines = check();
    const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("csv/boss.csv boss 9: must be a flower")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("game_inform novice_rewards: has 1 entries, the game is built for 33"))
        << ::testing::PrintToString(lines);
    // The loader's rules alone do not hold a table to the shipped counts.
    EXPECT_EQ(check(false), std::vector<std::string>{});
}

}  // namespace
}  // namespace chipstorm
