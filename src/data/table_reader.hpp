#pragma once
// The CSV tables read into memory exactly as loaded at start-up: row 0 is the
// header, column 0 a label, an absent number reads as 0. Nothing is checked
// here (see TableChecker); rows that would index past a table are skipped
// rather than read out of bounds.

#include "data/artifact_inform.hpp"
#include "data/chipset_inform.hpp"
#include "data/drone_inform.hpp"
#include "data/monster_inform.hpp"
#include "data/stat_data.hpp"
#include "data/ui_language_data.hpp"
#include "platform/base/csv.hpp"

namespace chipstorm::table_reader {

void read_monsters(const engine::CsvTable& m_csv, MonsterInformData& m_into);
void read_monster_skills(const engine::CsvTable& m_csv, MonsterSkillInformData& m_into);
void read_artifacts(const engine::CsvTable& m_csv, artifactInformData& m_into);
// Grouped rows: a chipset number not below the count so far starts a new chipset;
// a grade not below that chipset's grade count is appended, other rows are ignored.
void read_chipset_grades(const engine::CsvTable& m_csv, ChipsetInformData& m_into);
void read_chipset_levels(const engine::CsvTable& m_csv, ChipsetInformData& m_into);
void read_drones(const engine::CsvTable& m_csv, DroneInformData& m_into);
// Column s + 1 is stat s; exactly 16 stats.
void read_stats(const engine::CsvTable& m_csv, StatInformData& m_into);
// A row without a cell in a column adds nothing to that list.
void read_language(const engine::CsvTable& m_csv, UILanguageData& m_into);

}  // namespace chipstorm::table_reader
