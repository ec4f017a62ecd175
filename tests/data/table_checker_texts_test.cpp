// The table checker's text and content rules: a clean set reports nothing, and
// each case breaks it in one place (a language cell, or a table file laid over
// it) and must get exactly the problems it causes, in the right place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/table_checker.hpp"
#include "data_test_util.hpp"

namespace chipstorm {
namespace {

namespace fs = std::filesystem;

// Row and column must be equal; field and message need only be contained, so an empty field
// accepts any.
struct ExpectedText {
    const char* file;
    int row;
    int column;
    const char* field;
    const char* message;
};

// One language cell replaced. The clean files hold one entry per row and no
// quoted line breaks, so entry e of list n sits at row e + 1, column n + 1.
struct Edit {
    const char* file = nullptr;
    // Counted from the header, which is row 0; the column counts from 0 as well.
    int row = 0;
    int column = 0;
    const char* text = "";
};

// One broken rule: the overlay is laid down first and the edit is made on the result. A case may
// use either one, or neither as the clean one does. The expected list holds all the problems the
// checker may report, not a selection.
struct Case {
    const char* name;
    const char* overlay;  // folder under texts/ laid over the clean set, or nullptr
    Edit edit;
    std::vector<ExpectedText> expected;
};

std::string read_text_file(const fs::path& m_path) {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Quotes a text as CSV wants it, so that a comma, quote or line break stays inside its cell. The
// text a"b is written as "a""b"; a text with none of the three goes through unchanged.
std::string csv_cell(const std::string& m_text) {
    if (m_text.find_first_of(",\"\n") == std::string::npos) return m_text;
    std::string out = "\"";
    for (char c : m_text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Rewrites one cell of a table file. The chosen row is split at each comma without regard to
// quotes, so it must hold no quoted comma; the other lines are written back as they were read. A
// row past the end of the file throws from at().
void replace_cell(const fs::path& m_path, int m_row, int m_column, const std::string& m_text) {
    std::vector<std::string> lines;
    std::istringstream in(read_text_file(m_path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> cells;
    std::istringstream row(lines.at(static_cast<std::size_t>(m_row)));
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // getline yields no cell for an empty one at the end of the line, so a row with blank last
    // columns comes out short. Padding to 24 makes columns up to 23, the highest a case edits,
    // addressable.
    cells.resize(std::max(cells.size(), std::size_t{24}));
    cells.at(static_cast<std::size_t>(m_column)) = csv_cell(m_text);
    std::string joined;
    for (std::size_t c = 0; c < cells.size(); ++c) joined += (c ? "," : "") + cells[c];
    lines[static_cast<std::size_t>(m_row)] = joined;
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
}

class TextRulesTest : public ::testing::TestWithParam<Case> {
protected:
    // Builds a fresh folder for the case, checks it and removes it again. The order matters: clean
    // set, then overlay, then edit, since an overlay file copied later would overwrite the edited
    // cell.
    std::vector<TableProblem> check(const Case& m_case) {
        // The process id keeps runs that share the temporary folder (two builds, two checkouts) apart.
        const fs::path dir = fs::path(::testing::TempDir()) / ("chipstorm_texts_" + std::string(m_case.name) +
                                                               "_" + std::to_string(::getpid()));
        // A run that was stopped early may have left this folder, and fs::copy without
        // overwrite_existing fails on files that are already there.
        fs::remove_all(dir);
        fs::copy(test::fixture_dir("texts/clean"), dir, fs::copy_options::recursive);
        if (m_case.overlay) {
            fs::copy(test::fixture_dir(std::string("texts/") + m_case.overlay), dir,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        if (m_case.edit.file)
            replace_cell(dir / m_case.edit.file, m_case.edit.row, m_case.edit.column, m_case.edit.text);
        auto problems = TableChecker{engine::Resources(dir)}.check();
        fs::remove_all(dir);
        return problems;
    }
};

bool matches(const TableProblem& m_problem, const ExpectedText& m_expected) {
    return m_problem.file == m_expected.file && m_problem.row == m_expected.row &&
           m_problem.column == m_expected.column &&
           m_problem.field.find(m_expected.field) != std::string::npos &&
           m_problem.message.find(m_expected.message) != std::string::npos;
}

// Equal counts plus a match for each expectation: a rule that reports twice or upsets a second
// rule fails here, even if the wanted problem is among them.
TEST_P(TextRulesTest, ReportsExactlyTheBrokenRule) {
    const Case& c = GetParam();
    const auto problems = check(c);
    std::string all;
    for (const auto& p : problems) all += p.to_string() + "\n";
    ASSERT_EQ(problems.size(), c.expected.size()) << all;
    for (const auto& e : c.expected) {
        EXPECT_TRUE(
            std::any_of(problems.begin(), problems.end(), [&](const auto& p) { return matches(p, e); }))
            << e.file << " row " << e.row << ": " << e.message << "\n"
            << all;
    }
}

constexpr const char* en = "en/ui_language.csv";
constexpr const char* ko = "ko/ui_language.csv";
constexpr const char* jp = "jp/ui_language.csv";

// An edit and its problem share their place. In the first broken case row 6, column 4 is entry 5
// of list 3, hence ui_script 5 in the message. An overlay can cause several problems at once: with
// second_epic two entries lack words in three languages, which makes six.
const Case cases[] = {
    {"clean", nullptr, {}, {}},
    // Cited entries need words.
    {"filler_in_cited_message", nullptr, {en, 6, 4, "-"}, {{en, 6, 4, "", "ui_script 5 is shown"}}},
    {"blank_chipset_name", nullptr, {ko, 4, 6, "  "}, {{ko, 4, 6, "", "chipset_name 3 is shown"}}},
    {"second_epic_without_texts",
     "second_epic",
     {},
     {{en, 72, 5, "", "ui2_script 71 is shown"},
      {en, 82, 5, "", "ui2_script 81 is shown"},
      {ko, 72, 5, "", "ui2_script 71 is shown"},
      {ko, 82, 5, "", "ui2_script 81 is shown"},
      {jp, 72, 5, "", "ui2_script 71 is shown"},
      {jp, 82, 5, "", "ui2_script 81 is shown"}}},
    {"dialog_line_beyond_list",
     "dialog_beyond_list",
     {},
     {{en, -1, -1, "dialog", "has 3 entries, needs 4"},
      {ko, -1, -1, "dialog", "has 3 entries, needs 4"},
      {jp, -1, -1, "dialog", "has 3 entries, needs 4"}}},
    // Placeholders the caller fills.
    {"best_wave_without_count", nullptr, {en, 2, 4, "Best {0}"}, {{en, 2, 4, "", "ui_script 1 lacks {1}"}}},
    {"type_text_with_unfilled",
     nullptr,
     {jp, 23, 4, "{0} {2} {3}"},
     {{jp, 23, 4, "", "ui_script 22 has {3}, which the caller never fills"}}},
    {"achievement_title_without_target",
     nullptr,
     {en, 102, 4, "Kill many"},
     {{en, 102, 4, "", "ui_script 101 lacks {0}"}}},
    {"option_line_without_amount",
     nullptr,
     {ko, 11, 11, "Attack up"},
     {{ko, 11, 11, "", "item_option_content 10 lacks {0}"}}},
    {"option_line_that_may_drop_amount", nullptr, {ko, 41, 11, "Pierces"}, {}},
    {"brace_no_caller_replaces", nullptr, {en, 1, 23, "Hi {name}"}, {{en, 1, 23, "", "\"{name}\""}}},
    {"format_spec_is_not_replaced",
     nullptr,
     {jp, 19, 5, "Clear {0:D2}"},
     {{jp, 19, 5, "", "\"{0:D2}\""}, {jp, 19, 5, "", "ui2_script 18 lacks {0}"}}},
    // An optional placeholder kept in one language only.
    {"languages_differ",
     nullptr,
     {ko, 65, 4, "{0} {2}"},
     {{ko, 65, 4, "", "ui_script 64 has {0} {2}, en/ has {0}"}}},
    // Rich text.
    {"tags_out_of_order",
     nullptr,
     {en, 4, 14, "<b>x <color=#ff0000>y</b></color>"},
     {{en, 4, 14, "", "\"</b>\" closes <color>"}}},
    {"tag_left_open", nullptr, {jp, 3, 16, "<size=30>big"}, {{jp, 3, 16, "", "<size> is never closed"}}},
    {"unknown_tag", nullptr, {en, 3, 16, "<i>x</i>"}, {{en, 3, 16, "", "unknown tag \"<i>\""}}},
    {"size_without_number",
     nullptr,
     {en, 3, 16, "<size=big>x</size>"},
     {{en, 3, 16, "", "bad value in \"<size=big>\""}}},
    // Chapters.
    {"chapter_without_boss",
     "chapter_without_boss",
     {},
     {{"chapter_inform", -1, -1, "chapters[1].waves[0]", "no boss pack"}}},
    {"epic_without_waves",
     "epic_without_waves",
     {},
     {{"epic_inform", -1, -1, "chapters[0].waves", "no waves"}}},
};

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits and underscores; it also goes into the name of the case's folder.
INSTANTIATE_TEST_SUITE_P(Cases, TextRulesTest, ::testing::ValuesIn(cases),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

}  // namespace
}  // namespace chipstorm
