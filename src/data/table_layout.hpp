#pragma once
// Column layouts of the CSV tables: what the loader reads from columns 1..n
// (column 0 is a free label). The checker holds the files to these.

#include <span>
#include <string_view>

namespace chipstorm {

enum class CellKind { Int, Float, Text };

struct CsvLayout {
    std::string_view file;
    std::span<const CellKind> columns;  // columns[i] is column i + 1
};

namespace table_layout {

inline constexpr CellKind I = CellKind::Int, F = CellKind::Float, T = CellKind::Text;

inline constexpr CellKind monster_columns[] = {I, I, F, F, I, F, I, I, F, F, I, F, I, F, F, F, I, I, I};
inline constexpr CellKind monster_skill_columns[] = {I, I, F, I, I, I, I, F, F, F};
inline constexpr CellKind artifact_columns[] = {I, I, I, I, F, I, F};
inline constexpr CellKind chipset_grade_columns[] = {I, I, I, I, I, I};
inline constexpr CellKind chipset_level_columns[] = {I, I, F, I, I, I, F, F, F, F};
inline constexpr CellKind drone_columns[] = {I, I, I, I, F, F, I, I, I, F, F, F};
inline constexpr CellKind stat_columns[] = {F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F};
inline constexpr CellKind language_columns[] = {T, T, T, T, T, T, T, T, T, T, T, T,
                                                T, T, T, T, T, T, T, T, T, T, T};

inline constexpr CsvLayout monster{"csv/monster.csv", monster_columns};
inline constexpr CsvLayout boss{"csv/boss.csv", monster_columns};
inline constexpr CsvLayout monster_skill{"csv/monster_skill.csv", monster_skill_columns};
inline constexpr CsvLayout artifact{"csv/artifact.csv", artifact_columns};
inline constexpr CsvLayout chipset_grade{"csv/chipset_grade.csv", chipset_grade_columns};
inline constexpr CsvLayout chipset_level{"csv/chipset_level.csv", chipset_level_columns};
inline constexpr CsvLayout drone{"csv/drone.csv", drone_columns};
inline constexpr CsvLayout stat{"csv/stat.csv", stat_columns};
// Inside the language folder.
inline constexpr CsvLayout language{"ui_language.csv", language_columns};

inline constexpr CsvLayout csv_tables[] = {monster,       boss,          monster_skill, artifact,
                                           chipset_grade, chipset_level, drone,         stat};

}  // namespace table_layout
}  // namespace chipstorm
