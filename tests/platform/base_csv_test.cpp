/*
 * Checks how CsvTable::parse splits text into rows and how single cells are then read as text,
 * whole numbers or floats. Two parameterised suites run tables of cases: one compares the full set
 * of parsed rows, the other feeds one cell through both number readers. Plain tests cover absent
 * cells and the source line each row begins on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/csv.hpp"

namespace {

using engine::CsvTable;
using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
    const char* name;
    std::string text;
    Rows rows;
};

// GoogleTest finds this overload by argument lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, ReadsCells) {
    EXPECT_EQ(CsvTable::parse(GetParam().text).rows(), GetParam().rows);
}

// Blank lines depend on where they stand: "a\n\nb\n" keeps the middle one as a row with one empty
// cell, while those ending "a\nb\n\n\r\n" vanish. A quoted empty cell on the last line still
// counts as a row. A line of n commas gives n + 1 cells, so ",,," reads as four empty ones.
INSTANTIATE_TEST_SUITE_P(
    Quoting, CsvParse,
    ::testing::Values(
        ParseCase{"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        ParseCase{"quoted_comma", "name,text\nx,\"one, two\"\n", {{"name", "text"}, {"x", "one, two"}}},
        ParseCase{"escaped_quotes", "t\n\"say \"\"hi\"\"\"\n", {{"t"}, {"say \"hi\""}}},
        ParseCase{"quoted_newline", "t,u\n\"line1\nline2\",z\n", {{"t", "u"}, {"line1\nline2", "z"}}},
        ParseCase{"quoted_crlf_is_newline", "t\r\n\"a\r\nb\"\r\n", {{"t"}, {"a\nb"}}},
        ParseCase{"crlf", "a,b\r\n1,2\r\n3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        ParseCase{"bom", "\xEF\xBB\xBFid,name\n0,x\n", {{"id", "name"}, {"0", "x"}}},
        ParseCase{"empty_cells", "a,,c,\n,,,\n", {{"a", "", "c", ""}, {"", "", "", ""}}},
        ParseCase{"no_final_newline", "a\nb", {{"a"}, {"b"}}},
        ParseCase{"trailing_blank_lines", "a\nb\n\n\r\n", {{"a"}, {"b"}}},
        ParseCase{"blank_line_inside_kept", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        ParseCase{"quoted_empty_row_kept", "a\n\"\"\n", {{"a"}, {""}}}, ParseCase{"empty_text", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The row holds columns 0 to 2, so column 3 and row 5 lie past the end and must read as absent,
// not fail. An empty cell is absent to cell() but "" to text().
TEST(CsvCells, EmptyCellsAndMissingColumnsReadAsAbsent) {
    const auto table = CsvTable::parse("a,,c\n");
    EXPECT_EQ(table.cell(0, 0), std::optional<std::string_view>("a"));
    EXPECT_EQ(table.cell(0, 1), std::nullopt);
    EXPECT_EQ(table.cell(0, 3), std::nullopt);
    EXPECT_EQ(table.cell(5, 0), std::nullopt);
    EXPECT_EQ(table.text(0, 1), "");
    EXPECT_EQ(table.int_cell(0, 1), std::nullopt);
    EXPECT_EQ(table.float_cell(0, 1), std::nullopt);
}

// An empty optional means the reader must refuse the cell; the two readers may disagree on the
// same text.
struct NumberCase {
    const char* text;
    std::optional<int> whole;
    std::optional<float> real;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class CsvNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CsvNumbers, ParsesOrRefuses) {
    const auto& c = GetParam();
    // Quoting the text keeps its blanks and tabs inside the cell, which lands in row 1, column 0,
    // below the header "v".
    const auto table = CsvTable::parse(std::string("v\n\"") + c.text + "\"\n");
    EXPECT_EQ(table.int_cell(1, 0), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(table.float_cell(1, 0), c.real) << '"' << c.text << '"';
}

// Blanks around a number are accepted, blanks inside it are not. "1e3" is a float but no whole
// number, and 99999999999 is too large for int yet still fits a float. "nan" and "inf" are refused
// by both readers.
INSTANTIATE_TEST_SUITE_P(Cells, CsvNumbers,
                         ::testing::Values(NumberCase{"1", 1, 1.0f}, NumberCase{"-7", -7, -7.0f},
                                           NumberCase{"1.5", {}, 1.5f}, NumberCase{"-0.25", {}, -0.25f},
                                           NumberCase{"1e3", {}, 1000.0f}, NumberCase{"  42 ", 42, 42.0f},
                                           NumberCase{"\t3\t", 3, 3.0f}, NumberCase{"12abc", {}, {}},
                                           NumberCase{"1.5.2", {}, {}}, NumberCase{"4 2", {}, {}},
                                           NumberCase{"abc", {}, {}}, NumberCase{"   ", {}, {}},
                                           NumberCase{"99999999999", {}, 99999999999.0f},
                                           NumberCase{"nan", {}, {}}, NumberCase{"inf", {}, {}}));

TEST(CsvLines, RowsKnowTheLineTheyStartOn) {
    const auto table = CsvTable::parse("h1,h2\r\n\"multi\nline\",x\nnext,y\n\nlast,z\n");
    ASSERT_EQ(table.row_count(), 5u);
    EXPECT_EQ(table.line_of(0), 1);
    EXPECT_EQ(table.line_of(1), 2);
    EXPECT_EQ(table.line_of(2), 4);
    EXPECT_EQ(table.line_of(4), 6);
    EXPECT_EQ(table.cell_count(1), 2u);
}

}  // namespace
