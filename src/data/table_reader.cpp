/*
 * Turns parsed CSV rows into the in-memory tables. Each reader hands its layout and a row function
 * to each_row, which resolves the header, calls the function for each data row and returns the
 * missing columns; the function pulls typed cells out of a Row. Chipset grades must be read before
 * chipset levels, because the level reader adds to existing chipsets and creates none. The readers
 * append to what the target already holds, except read_stats, which starts it afresh.
 */
#include "data/table_reader.hpp"

#include <iterator>

#include "data/identifiers.hpp"
#include "data/table_columns.hpp"

namespace chipstorm::table_reader {
namespace {

// Cells by header name: a column the header lacks reads as 0, like an absent number.
struct Row {
    // References into each_row's arguments and locals: a Row is good for the duration of the call
    // it is passed to and must not be kept.
    const engine::CsvTable& csv;
    const TableColumns& columns;
    std::size_t r;
    int i(std::string_view m_name) const { return at(columns.at(m_name), &engine::CsvTable::int_cell, 0); }
    float f(std::string_view m_name) const {
        return at(columns.at(m_name), &engine::CsvTable::float_cell, 0.0f);
    }
    // By layout position, for tables whose column order is itself the meaning, as with stats.
    float f(std::size_t m_index) const {
        return at(columns.at(m_index), &engine::CsvTable::float_cell, 0.0f);
    }

    template <class V>
    V at(std::optional<std::size_t> m_column,
         std::optional<V> (engine::CsvTable::*m_read)(std::size_t, std::size_t) const, V m_absent) const {
        // Absence has two sources, a column the header lacks and a cell that yields no number, and
        // both end in m_absent. The member pointer lets integer and float reads share this rule.
        return m_column ? (csv.*m_read)(r, *m_column).value_or(m_absent) : m_absent;
    }
};

template <class Fn>
MissingColumns each_row(const engine::CsvTable& m_csv, const CsvLayout& m_layout, Fn&& fn) {
    const TableColumns columns(m_csv, m_layout);
    // Starts at 1 to pass over the header; a file with no rows makes no calls and still reports
    // its missing columns.
    for (std::size_t r = 1; r < m_csv.row_count(); ++r) fn(Row{m_csv, columns, r});
    // The returned names outlive the local columns object, since they view the layout's string
    // literals.
    return columns.missing();
}

// The entry a grouped row keys, or null when the key points past the table.
template <class Entry>
Entry* keyed(std::vector<Entry>& m_entries, int m_key) {
    // The sign is tested before the cast, which would turn a negative key into a huge index.
    return m_key >= 0 && static_cast<std::size_t>(m_key) < m_entries.size() ? &m_entries[m_key] : nullptr;
}

// Tells whether a key lies at or past the end of the entries so far. With 3 entries, key 3 is new
// and key 2 is not; a negative key never counts as new.
bool is_next(std::size_t m_count, int m_key) {
    return m_key >= 0 && static_cast<std::size_t>(m_key) >= m_count;
}

}  // namespace

MissingColumns read_monsters(const engine::CsvTable& m_csv, MonsterInformData& m_into) {
    return each_row(m_csv, table_layout::monster, [&](const Row& x) {
        // The values are matched to the record by position, not by name, so this order must follow
        // the record's members; the same holds for the other brace lists below.
        m_into.monsters.push_back({x.i("id"), x.i("hp"), x.f("move_speed"), x.f("collision_interval"),
                                   x.i("collision_dmg"), x.f("def"), x.i("exp"), x.i("type"),
                                   x.f("bullet_interval"), x.f("bullet_speed"), x.i("bullet_dmg"),
                                   x.f("bullet_range"), x.i("etc_value"), x.f("medikit_drop_rate"),
                                   x.f("ruby_drop_rate"), x.f("chipset_drop_rate"), x.i("skill_id1"),
                                   x.i("skill_id2"), x.i("skill_id3")});
    });
}

MissingColumns read_monster_skills(const engine::CsvTable& m_csv, MonsterSkillInformData& m_into) {
    return each_row(m_csv, table_layout::monster_skill, [&](const Row& x) {
        m_into.monster_skills.push_back({x.i("id"), x.i("type"), x.f("interval"), x.i("dmg"), x.i("value1"),
                                         x.i("value2"), x.i("value3"), x.f("fvalue1"), x.f("fvalue2"),
                                         x.f("fvalue3")});
    });
}

MissingColumns read_artifacts(const engine::CsvTable& m_csv, artifactInformData& m_into) {
    return each_row(m_csv, table_layout::artifact, [&](const Row& x) {
        m_into.artifacts.push_back({x.i("id"), x.i("grade"), x.i("category"), x.i("option0"),
                                    x.f("option_amount0"), x.i("option1"), x.f("option_amount1")});
    });
}

MissingColumns read_chipset_grades(const engine::CsvTable& m_csv, ChipsetInformData& m_into) {
    return each_row(m_csv, table_layout::chipset_grade, [&](const Row& x) {
        const int key = x.i("chipset");
        // Rows (chipset 0, grade 0), (0, 1), (1, 0) run as follows: the first creates chipset 0
        // and its grade 0, the second adds grade 1 to it, the third creates chipset 1.
        if (is_next(m_into.chipsets.size(), key)) m_into.chipsets.push_back({key, x.i("weapon"), {}, {}});
        ChipsetInform* chipset = keyed(m_into.chipsets, key);
        if (!chipset) return;
        if (is_next(chipset->grade_data.size(), x.i("grade"))) {
            chipset->grade_data.push_back(
                {x.i("grade"), x.i("type"), x.i("grade_option"), x.i("option_amount")});
        }
    });
}

MissingColumns read_chipset_levels(const engine::CsvTable& m_csv, ChipsetInformData& m_into) {
    return each_row(m_csv, table_layout::chipset_level, [&](const Row& x) {
        ChipsetInform* chipset = keyed(m_into.chipsets, x.i("chipset"));
        if (!chipset) return;
        auto& levels = chipset->level_data;
        // A level already present is not replaced, so the first row for it wins.
        if (is_next(levels.size(), x.i("level"))) {
            levels.push_back({x.i("level"), x.f("timer"), x.i("value1"), x.i("value2"), x.i("value3"),
                              x.f("fvalue1"), x.f("fvalue2"), x.f("bspeed"), x.f("range")});
        }
    });
}

MissingColumns read_drones(const engine::CsvTable& m_csv, DroneInformData& m_into) {
    return each_row(m_csv, table_layout::drone, [&](const Row& x) {
        const int key = x.i("drone");
        if (is_next(m_into.drones.size(), key)) m_into.drones.push_back({key, {}});
        DroneInform* drone = keyed(m_into.drones, key);
        // The null test must come first, as the second half reads through the pointer.
        if (!drone || !is_next(drone->grade_data.size(), x.i("grade"))) return;
        drone->grade_data.push_back({x.i("grade"), x.i("type"), x.i("grade_option"), x.f("option_amount"),
                                     x.f("timer"), x.i("value1"), x.i("value2"), x.i("value3"),
                                     x.f("fvalue1"), x.f("bspeed"), x.f("range")});
    });
}

MissingColumns read_stats(const engine::CsvTable& m_csv, StatInformData& m_into) {
    // The loop below uses the stat number as a layout position, so the two counts have to agree.
    static_assert(std::size(table_layout::stat_columns) == STAT_ID::count);
    // Drops earlier values and creates one StatData per stat, which the indexing below relies on.
    m_into.stats.assign(STAT_ID::count, StatData{});
    return each_row(m_csv, table_layout::stat, [&](const Row& x) {
        // An absent cell still pushes 0, which keeps all stats the same length: level_value[k]
        // comes from file row k + 1 for each of them.
        for (std::size_t s = 0; s < STAT_ID::count; ++s) m_into.stats[s].level_value.push_back(x.f(s));
    });
}

MissingColumns read_language(const engine::CsvTable& m_csv, UILanguageData& m_into) {
    static_assert(std::size(table_layout::language_columns) == UILanguageData::list_count);
    return each_row(m_csv, table_layout::language, [&](const Row& x) {
        for (int n = 0; n < UILanguageData::list_count; ++n) {
            // Bypasses Row::at because an absent text must add nothing, not a default. Lists can
            // thus end at different lengths, and a gap followed by a later cell moves that later
            // text up one entry.
            const auto column = x.columns.at(static_cast<std::size_t>(n));
            if (const auto text = column ? m_csv.cell(x.r, *column) : std::nullopt)
                m_into.list(n).emplace_back(*text);
        }
    });
}

}  // namespace chipstorm::table_reader
