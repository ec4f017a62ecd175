#pragma once
// The CSV tables read into memory exactly as loaded at start-up: row 0 is the
// header, whose names place the columns of data/table_layout.hpp (column 0 is
// a label); an absent number, or a column the header lacks, reads as 0. Each
// reader returns the columns the header lacks. Nothing else is checked here (see
// TableChecker); rows that would index past a table are skipped rather than read
// out of bounds.

#include <string_view>
#include <vector>

#include "data/artifact_inform.hpp"
#include "data/chipset_inform.hpp"
#include "data/drone_inform.hpp"
#include "data/monster_inform.hpp"
#include "data/stat_data.hpp"
#include "data/ui_language_data.hpp"
#include "platform/base/csv.hpp"

namespace chipstorm::table_reader {

// Names of layout columns the header lacks.
using MissingColumns = std::vector<std::string_view>;

MissingColumns read_monsters(const engine::CsvTable& m_csv, MonsterInformData& m_into);
MissingColumns read_monster_skills(const engine::CsvTable& m_csv, MonsterSkillInformData& m_into);
MissingColumns read_artifacts(const engine::CsvTable& m_csv, artifactInformData& m_into);
// Grouped rows: a chipset number not below the count so far starts a new chipset;
// a grade not below that chipset's grade count is appended, other rows are ignored.
MissingColumns read_chipset_grades(const engine::CsvTable& m_csv, ChipsetInformData& m_into);
MissingColumns read_chipset_levels(const engine::CsvTable& m_csv, ChipsetInformData& m_into);
MissingColumns read_drones(const engine::CsvTable& m_csv, DroneInformData& m_into);
// Column s + 1 is stat s; exactly 16 stats.
MissingColumns read_stats(const engine::CsvTable& m_csv, StatInformData& m_into);
// A row without a cell in a column adds nothing to that list.
MissingColumns read_language(const engine::CsvTable& m_csv, UILanguageData& m_into);

}  // namespace chipstorm::table_reader
