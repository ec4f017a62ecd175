/*
 * Runs the data table checks and gathers their findings as a list of problems. Each call of
 * check() builds a fresh Context, lets read_all fill it with parsed files and loaded tables, and
 * hands it to the later stages, which work on that shared state. Problems do not stop the run: the
 * Context helpers append them to one list, so its order follows the order of the stages and of the
 * reads. A file that cannot be read leaves its table empty or absent, and later stages have to
 * cope with that.
 */
#include "data/table_checker.hpp"

#include "data/data_json.hpp"
#include "data/table_check_context.hpp"
#include "data/table_reader.hpp"

namespace chipstorm {

std::string TableProblem::to_string() const {
    std::string place = file;
    if (row >= 0) place += " row " + std::to_string(row);
    if (line > 0) place += " (line " + std::to_string(line) + ")";
    if (column >= 0) place += " column " + std::to_string(column);
    if (!field.empty()) place += " " + field;
    return place + ": " + message;
}

TableChecker::TableChecker(engine::Resources m_resources) : resources_(std::move(m_resources)) {}

std::vector<TableProblem> TableChecker::check() const {
    table_check::Context ctx{resources_};
    // Has to come first, since the other stages look at what it puts into ctx.
    table_check::read_all(ctx);
    table_check::check_rows(ctx);
    table_check::check_references(ctx, widget_counts);
    table_check::check_texts(ctx);
    table_check::check_markup(ctx);
    if (content_rules) table_check::check_content(ctx);
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // list would be copied.
    return std::move(ctx.problems);
}

namespace table_check {
namespace {

// m_into is set only on success. On either failure it stays empty, which is how later code can
// tell that the table is absent.
template <class Table>
void read_json(Context& m_ctx, const char* m_name, std::optional<Table>& m_into) {
    const auto text = m_ctx.resources.load_text(m_name);
    if (!text) {
        m_ctx.file_problem(m_name, "missing");
        return;
    }
    auto read = read_json_text<Table>(*text);
    if (!read.value) {
        m_ctx.file_problem(m_name, "does not read as a table: " + read.error);
        return;
    }
    m_into = std::move(read.value);
}

// Any kind but Int is read as a float, so Text columns must be filtered out before the call, as
// check_shape does.
bool is_number(CellKind m_kind, const engine::CsvTable& m_csv, std::size_t m_row, std::size_t m_column) {
    return m_kind == CellKind::Int ? m_csv.int_cell(m_row, m_column).has_value()
                                   : m_csv.float_cell(m_row, m_column).has_value();
}

// Width of every row against the header, the header's names, and the numbers of the typed columns.
void check_shape(Context& m_ctx, const std::string& m_path, const CsvLayout& m_layout) {
    const engine::CsvTable& csv = m_ctx.csv.at(m_path);
    if (csv.row_count() == 0) {
        m_ctx.file_problem(m_path, "empty: no header row");
        return;
    }
    const std::size_t width = csv.cell_count(0);
    // One more than the layout lists: a layout of 10 columns needs a header of 11 cells.
    const std::size_t needed = m_layout.columns.size() + 1;
    // A short header is reported but does not end the check, so one run also shows the problems in
    // the rows below it.
    if (width < needed) {
        m_ctx.cell_problem(
            m_path, 0, -1,
            "header has " + std::to_string(width) + " cells, the table needs " + std::to_string(needed));
    }
    const TableColumns& columns = m_ctx.columns.at(m_path);
    for (const std::string_view name : columns.missing())
        m_ctx.cell_problem(m_path, 0, -1, "header has no column '" + std::string(name) + "' (it reads as 0)");
    for (const std::string& name : columns.unknown())
        m_ctx.cell_problem(m_path, 0, -1,
                           "header column '" + name + "' is not one the game reads (or a repeat)");
    if (csv.row_count() < 2) m_ctx.file_problem(m_path, "no data rows");
    for (std::size_t r = 1; r < csv.row_count(); ++r) {
        const int row = static_cast<int>(r);
        // Rows are measured against the actual header, not against the needed width, so a header
        // that is too short is not reported again for each row that matches it.
        if (csv.cell_count(r) != width) {
            m_ctx.cell_problem(m_path, row, -1,
                               "has " + std::to_string(csv.cell_count(r)) + " cells, the header has " +
                                   std::to_string(width));
        }
        // k counts layout columns, while *c is where that column sits in this file; the two can
        // differ. A column the header lacks was already reported once above, so it is skipped here
        // instead of in every row.
        for (std::size_t k = 0; k < m_layout.columns.size(); ++k) {
            const CellKind kind = m_layout.columns[k].kind;
            const auto c = columns.at(k);
            if (kind == CellKind::Text || !c) continue;
            const auto cell = csv.cell(r, *c);
            const int column = static_cast<int>(*c);
            // Tested before the number check, so that an empty cell gets its own message and is
            // not called an unreadable number.
            if (!cell) {
                m_ctx.cell_problem(m_path, row, column, "empty number cell (reads as 0)");
            } else if (!is_number(kind, csv, r, *c)) {
                m_ctx.cell_problem(m_path, row, column,
                                   "\"" + std::string(*cell) + "\" is not " +
                                       (kind == CellKind::Int ? "a whole number" : "a number"));
            }
        }
    }
}

// Returns false only for a missing file; a table with shape problems still counts as read and goes
// on to its reader. Both emplace calls must come before check_shape, which fetches the table and
// its columns with at() and would throw without them. The reference csv stays valid because
// inserting into a std::map does not move its elements.
bool read_csv(Context& m_ctx, const std::string& m_path, const CsvLayout& m_layout) {
    const auto text = m_ctx.resources.load_text(m_path);
    if (!text) {
        m_ctx.file_problem(m_path, "missing");
        return false;
    }
    const auto& csv = m_ctx.csv.emplace(m_path, engine::CsvTable::parse(*text)).first->second;
    m_ctx.columns.emplace(m_path, TableColumns(csv, m_layout));
    check_shape(m_ctx, m_path, m_layout);
    return true;
}

// Parses and checks the file, then passes the table to m_read to fill m_into. The reader's own
// list of missing columns is dropped, because check_shape has already reported them.
template <class Into>
void read_table(Context& m_ctx, const CsvLayout& m_layout, Into& m_into,
                table_reader::MissingColumns (*m_read)(const engine::CsvTable&, Into&)) {
    const std::string path(m_layout.file);
    if (read_csv(m_ctx, path, m_layout)) m_read(m_ctx.csv.at(path), m_into);
}

}  // namespace

// Null means the file was not found. The pointer refers into the csv map, so it must not outlive
// the Context.
const engine::CsvTable* Context::table(const std::string& m_path) const {
    const auto it = csv.find(m_path);
    return it == csv.end() ? nullptr : &it->second;
}

// The result -1 covers both an unread file and a header without the column, so callers must test
// it before using it as an index.
int Context::column(const std::string& m_path, std::size_t m_index) const {
    const auto it = columns.find(m_path);
    const auto c = it == columns.end() ? std::nullopt : it->second.at(m_index);
    return c ? static_cast<int>(*c) : -1;
}

int Context::column(const std::string& m_path, std::string_view m_name) const {
    const auto it = columns.find(m_path);
    const auto c = it == columns.end() ? std::nullopt : it->second.at(m_name);
    return c ? static_cast<int>(*c) : -1;
}

void Context::file_problem(const std::string& m_file, std::string m_message) {
    problems.push_back({m_file, -1, 0, -1, "", std::move(m_message)});
}

// The line number can be looked up only when the file was read and the row is not negative;
// otherwise it is 0, which to_string leaves out.
void Context::cell_problem(const std::string& m_file, int m_row, int m_column, std::string m_message) {
    const engine::CsvTable* csv = table(m_file);
    const int line = csv && m_row >= 0 ? csv->line_of(static_cast<std::size_t>(m_row)) : 0;
    problems.push_back({m_file, m_row, line, m_column, "", std::move(m_message)});
}

void Context::field_problem(const std::string& m_file, std::string m_field, std::string m_message) {
    problems.push_back({m_file, -1, 0, -1, std::move(m_field), std::move(m_message)});
}

// Turns a list entry back into a cell. If rows 1 and 3 are filled and row 2 is empty, entry 1 is
// found in row 3. When the file or column is missing, or the list is too short, the problem names
// the list instead of a cell. m_list indexes list_names directly, so it must be a valid list
// number.
void Context::text_problem(const std::string& m_folder, int m_list, int m_entry, std::string m_message) {
    const std::string file = m_folder + std::string(table_layout::language.file);
    const engine::CsvTable* csv = table(file);
    // The local variable hides the method of the same name, even in its own initializer, so this->
    // is needed.
    const int column = this->column(file, static_cast<std::size_t>(m_list));
    int seen = -1;
    // The loader skips empty cells, so entry e sits in the e-th filled cell of the column.
    for (std::size_t r = 1; csv && column >= 0 && r < csv->row_count(); ++r) {
        // The counter moves only on filled cells, because && skips ++seen for an empty one.
        // Starting at -1 makes the first filled cell entry 0.
        if (csv->cell(r, static_cast<std::size_t>(column)) && ++seen == m_entry) {
            cell_problem(file, static_cast<int>(r), column, std::move(m_message));
            return;
        }
    }
    problems.push_back(
        {file, -1, 0, -1, std::string(UILanguageData::list_names[m_list]), std::move(m_message)});
}

void read_all(Context& m_ctx) {
    read_json(m_ctx, "chapter_inform", m_ctx.chapters);
    read_json(m_ctx, "epic_inform", m_ctx.epics);
    read_json(m_ctx, "bc_inform", m_ctx.boss_challenges);
    read_json(m_ctx, "game_inform", m_ctx.game);

    namespace L = table_layout;
    read_table(m_ctx, L::monster, m_ctx.monsters, table_reader::read_monsters);
    read_table(m_ctx, L::boss, m_ctx.bosses, table_reader::read_monsters);
    read_table(m_ctx, L::monster_skill, m_ctx.skills, table_reader::read_monster_skills);
    read_table(m_ctx, L::artifact, m_ctx.artifacts, table_reader::read_artifacts);
    // Grades and levels come from two files but fill the same chipsets table, so it can be half
    // filled when one of them is missing.
    read_table(m_ctx, L::chipset_grade, m_ctx.chipsets, table_reader::read_chipset_grades);
    read_table(m_ctx, L::chipset_level, m_ctx.chipsets, table_reader::read_chipset_levels);
    read_table(m_ctx, L::drone, m_ctx.drones, table_reader::read_drones);
    read_table(m_ctx, L::stat, m_ctx.stats, table_reader::read_stats);
    for (const char* folder : language_folders) {
        const std::string path = std::string(folder) + std::string(L::language.file);
        // operator[] creates the folder's entry, so languages holds only folders whose file was
        // found.
        if (read_csv(m_ctx, path, L::language)) {
            table_reader::read_language(m_ctx.csv.at(path), m_ctx.languages[folder]);
        }
    }
}

}  // namespace table_check
}  // namespace chipstorm
