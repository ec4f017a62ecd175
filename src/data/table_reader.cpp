#include "data/table_reader.hpp"

#include "data/identifiers.hpp"

namespace chipstorm::table_reader {
namespace {

struct Row {
    const engine::CsvTable& csv;
    std::size_t r;
    int i(std::size_t c) const { return csv.int_cell(r, c).value_or(0); }
    float f(std::size_t c) const { return csv.float_cell(r, c).value_or(0.0f); }
};

template <class Fn>
void each_row(const engine::CsvTable& m_csv, Fn&& fn) {
    for (std::size_t r = 1; r < m_csv.row_count(); ++r) fn(Row{m_csv, r});
}

// The entry a grouped row keys, or null when the key points past the table.
template <class Entry>
Entry* keyed(std::vector<Entry>& m_entries, int m_key) {
    return m_key >= 0 && static_cast<std::size_t>(m_key) < m_entries.size() ? &m_entries[m_key] : nullptr;
}

bool is_next(std::size_t m_count, int m_key) {
    return m_key >= 0 && static_cast<std::size_t>(m_key) >= m_count;
}

}  // namespace

void read_monsters(const engine::CsvTable& m_csv, MonsterInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        m_into.monsters.push_back({x.i(1), x.i(2), x.f(3), x.f(4), x.i(5), x.f(6), x.i(7), x.i(8), x.f(9),
                                   x.f(10), x.i(11), x.f(12), x.i(13), x.f(14), x.f(15), x.f(16), x.i(17),
                                   x.i(18), x.i(19)});
    });
}

void read_monster_skills(const engine::CsvTable& m_csv, MonsterSkillInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        m_into.monster_skills.push_back(
            {x.i(1), x.i(2), x.f(3), x.i(4), x.i(5), x.i(6), x.i(7), x.f(8), x.f(9), x.f(10)});
    });
}

void read_artifacts(const engine::CsvTable& m_csv, artifactInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        m_into.artifacts.push_back({x.i(1), x.i(2), x.i(3), x.i(4), x.f(5), x.i(6), x.f(7)});
    });
}

void read_chipset_grades(const engine::CsvTable& m_csv, ChipsetInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        if (is_next(m_into.chipsets.size(), x.i(1))) m_into.chipsets.push_back({x.i(1), x.i(3), {}, {}});
        ChipsetInform* chipset = keyed(m_into.chipsets, x.i(1));
        if (!chipset) return;
        if (is_next(chipset->grade_data.size(), x.i(2))) {
            chipset->grade_data.push_back({x.i(2), x.i(4), x.i(5), x.i(6)});
        }
    });
}

void read_chipset_levels(const engine::CsvTable& m_csv, ChipsetInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        ChipsetInform* chipset = keyed(m_into.chipsets, x.i(1));
        if (!chipset) return;
        auto& levels = chipset->level_data;
        if (is_next(levels.size(), x.i(2))) {
            levels.push_back({x.i(2), x.f(3), x.i(4), x.i(5), x.i(6), x.f(7), x.f(8), x.f(9), x.f(10)});
        }
    });
}

void read_drones(const engine::CsvTable& m_csv, DroneInformData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        if (is_next(m_into.drones.size(), x.i(1))) m_into.drones.push_back({x.i(1), {}});
        DroneInform* drone = keyed(m_into.drones, x.i(1));
        if (!drone || !is_next(drone->grade_data.size(), x.i(3))) return;
        drone->grade_data.push_back(
            {x.i(3), x.i(2), x.i(4), x.f(5), x.f(6), x.i(7), x.i(8), x.i(9), x.f(10), x.f(11), x.f(12)});
    });
}

void read_stats(const engine::CsvTable& m_csv, StatInformData& m_into) {
    m_into.stats.assign(STAT_ID::count, StatData{});
    each_row(m_csv, [&](const Row& x) {
        for (int s = 0; s < STAT_ID::count; ++s) m_into.stats[s].level_value.push_back(x.f(s + 1));
    });
}

void read_language(const engine::CsvTable& m_csv, UILanguageData& m_into) {
    each_row(m_csv, [&](const Row& x) {
        for (int n = 0; n < UILanguageData::list_count; ++n) {
            if (const auto text = m_csv.cell(x.r, n + 1)) m_into.list(n).emplace_back(*text);
        }
    });
}

}  // namespace chipstorm::table_reader
