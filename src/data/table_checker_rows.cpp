// Row by row: grouped chipset and drone rows, and values that must be one of
// an identifier set or a position in another table.

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "data/identifiers.hpp"
#include "data/monster_skill_rules.hpp"
#include "data/table_check_context.hpp"

namespace chipstorm::table_check {
namespace {

bool one_of(std::span<const int> m_set, int m_value) {
    return std::find(m_set.begin(), m_set.end(), m_value) != m_set.end();
}

// Cells by header name; a column the header lacks reads as absent (check_shape reports it).
struct RowRef {
    Context& ctx;
    const std::string& file;
    const engine::CsvTable& csv;
    std::size_t r;
    std::optional<int> i(std::string_view m_column) const {
        const int c = ctx.column(file, m_column);
        return c < 0 ? std::nullopt : csv.int_cell(r, static_cast<std::size_t>(c));
    }
    void problem(std::string_view m_column, std::string m_message) const {
        ctx.cell_problem(file, static_cast<int>(r), ctx.column(file, m_column), std::move(m_message));
    }
};

template <class Fn>
void each_row(Context& m_ctx, const CsvLayout& m_layout, Fn&& fn) {
    const std::string file(m_layout.file);
    const engine::CsvTable* csv = m_ctx.table(file);
    if (!csv) return;
    for (std::size_t r = 1; r < csv->row_count(); ++r) fn(RowRef{m_ctx, file, *csv, r});
}

// Grouped keys: a number may repeat the current one or start the next, never skip or go back.
// Returns whether the row belongs to an entry that exists.
bool check_group_key(const RowRef& m_row, std::string_view m_column, int m_key, std::size_t& m_count,
                     const char* m_what) {
    const auto count = static_cast<int>(m_count);
    if (m_key < 0) {
        m_row.problem(m_column, std::string(m_what) + " number " + std::to_string(m_key) + " is negative");
        return false;
    }
    if (m_key > count) {
        m_row.problem(m_column, std::string(m_what) + " " + std::to_string(m_key) + " skips ahead (next is " +
                                    std::to_string(count) + ")");
        return false;
    }
    if (m_key == count) ++m_count;
    if (m_key < count - 1) {
        m_row.problem(m_column, std::string(m_what) + " " + std::to_string(m_key) + " comes after " + m_what +
                                    " " + std::to_string(count - 1) + "; rows must ascend");
    }
    return true;
}

// Grades (or levels) of one entry must ascend from 0 without gaps or repeats.
void check_sub_key(const RowRef& m_row, std::string_view m_column, int m_key, std::size_t& m_count,
                   const char* m_what) {
    const auto count = static_cast<int>(m_count);
    if (m_key == count) {
        ++m_count;
    } else if (m_key > count) {
        m_row.problem(m_column, std::string(m_what) + " " + std::to_string(m_key) + " skips ahead (next is " +
                                    std::to_string(count) + "); the row is kept at position " +
                                    std::to_string(count));
        ++m_count;
    } else {
        m_row.problem(m_column, std::string(m_what) + " " + std::to_string(m_key) +
                                    " is already there; the loader ignores this row");
    }
}

void check_member(const RowRef& m_row, std::string_view m_column, std::span<const int> m_set,
                  const char* m_set_name) {
    const auto value = m_row.i(m_column);
    if (value && !one_of(m_set, *value)) {
        m_row.problem(m_column, std::to_string(*value) + " is not in " + m_set_name);
    }
}

void check_skill_ids(Context& m_ctx, const CsvLayout& m_layout) {
    const auto skills = static_cast<int>(m_ctx.skills.monster_skills.size());
    each_row(m_ctx, m_layout, [&](const RowRef& row) {
        check_member(row, "type", MONSTER_TYPE::all, "MONSTER_TYPE");
        for (const char* c : {"skill_id1", "skill_id2", "skill_id3"}) {
            const auto id = row.i(c);
            if (id && *id >= skills) {
                row.problem(c, "skill " + std::to_string(*id) + " is not in csv/monster_skill.csv (" +
                                   std::to_string(skills) + " skills)");
            }
        }
    });
}

// A row the monsters would skip: unknown type, no template for what it fires or
// calls, or a column out of its range.
void check_skill_rows(Context& m_ctx) {
    const std::string file(table_layout::monster_skill.file);
    const auto& skills = m_ctx.skills.monster_skills;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const auto problem =
            skill_row_problem(skills[i], m_ctx.monsters.monsters.size(), m_ctx.bosses.monsters.size());
        if (problem) m_ctx.cell_problem(file, static_cast<int>(i) + 1, problem->column, problem->message);
    }
}

}  // namespace

void check_rows(Context& m_ctx) {
    namespace L = table_layout;
    std::vector<std::size_t> grades;  // per chipset, as the rows so far build them
    std::size_t chipsets = 0;
    // Passive chipsets carry types 40 to 52 (no weapon behaviour; they pick the
    // passive description texts), beside the weapon types.
    static const std::vector<int> grade_types = [] {
        std::vector<int> types(std::begin(CHIPSET_TYPE::all), std::end(CHIPSET_TYPE::all));
        for (int t = 40; t <= 52; ++t) types.push_back(t);
        return types;
    }();
    each_row(m_ctx, L::chipset_grade, [&](const RowRef& row) {
        const auto k = row.i("chipset"), g = row.i("grade");
        check_member(row, "type", grade_types, "CHIPSET_TYPE or passive type 40-52");
        check_member(row, "grade_option", ITEM_OPTION_ID::all, "ITEM_OPTION_ID");
        if (!k || !g || !check_group_key(row, "chipset", *k, chipsets, "chipset")) return;
        grades.resize(chipsets, 0);
        check_sub_key(row, "grade", *g, grades[*k], "grade");
    });

    std::vector<std::size_t> levels(chipsets, 0);
    each_row(m_ctx, L::chipset_level, [&](const RowRef& row) {
        const auto k = row.i("chipset"), l = row.i("level");
        if (!k || !l) return;
        if (*k < 0 || static_cast<std::size_t>(*k) >= chipsets) {
            row.problem("chipset", "level row for chipset " + std::to_string(*k) +
                                       ", which csv/chipset_grade.csv does not create");
            return;
        }
        check_sub_key(row, "level", *l, levels[*k], "level");
    });

    std::vector<std::size_t> drone_grades;
    std::size_t drones = 0;
    static constexpr int drone_types[] = {CHIPSET_TYPE::DEFAULT_DRONE, CHIPSET_TYPE::MEDIKIT_DRONE};
    each_row(m_ctx, L::drone, [&](const RowRef& row) {
        const auto d = row.i("drone"), g = row.i("grade");
        check_member(row, "type", drone_types, "drone CHIPSET_TYPE (90, 91)");
        check_member(row, "grade_option", ITEM_OPTION_ID::all, "ITEM_OPTION_ID");
        if (!d || !g || !check_group_key(row, "drone", *d, drones, "drone")) return;
        drone_grades.resize(drones, 0);
        check_sub_key(row, "grade", *g, drone_grades[*d], "grade");
    });

    each_row(m_ctx, L::artifact, [&](const RowRef& row) {
        check_member(row, "option0", ITEM_OPTION_ID::all, "ITEM_OPTION_ID");
        check_member(row, "option1", ITEM_OPTION_ID::all, "ITEM_OPTION_ID");
    });
    check_skill_ids(m_ctx, L::monster);
    check_skill_ids(m_ctx, L::boss);
    check_skill_rows(m_ctx);
}

}  // namespace chipstorm::table_check
