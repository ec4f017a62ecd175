/*
 * Holds constant data and no logic: each CsvLayout ties a file name to one of the column arrays.
 * TableColumns matches the names to a header row, and the readers then ask for cells by the same
 * names, so renaming a column here means renaming it in its reader too, or the lookup throws
 * std::logic_error. Array order is free for tables read by name, but stat_columns and
 * language_columns are read by position and must keep theirs.
 */
#pragma once
// Column layouts of the CSV tables, the one place they are written down: the
// loader finds each column by its header name (column 0 is a free label), and
// the checker holds the files to these names and kinds.

#include <span>
#include <string_view>

namespace chipstorm {

// The readers do not consult the kind; they choose an integer or float read themselves, so the two
// must be kept in step by hand. For example option_amount is Int for chipset grades and Float for
// drones, and the readers use i() and f() to match.
enum class CellKind { Int, Float, Text };

// The name is a view and owns no text; the string literals used below last for the whole program.
struct CsvColumn {
    std::string_view name;  // the header cell
    CellKind kind;
};

// The span does not own its columns, so they must outlive every copy of the layout, including the
// one TableColumns keeps. The constexpr arrays below have static storage and meet that.
struct CsvLayout {
    std::string_view file;
    std::span<const CsvColumn> columns;
};

namespace table_layout {

// Shorthand for the tables below, kept inside table_layout so that the single letters do not
// spread through chipstorm.
inline constexpr CellKind I = CellKind::Int, F = CellKind::Float, T = CellKind::Text;

// Shared by the monster and boss layouts, so a column added here is expected in both files.
inline constexpr CsvColumn monster_columns[] = {{"id", I},
                                                {"hp", I},
                                                {"move_speed", F},
                                                {"collision_interval", F},
                                                {"collision_dmg", I},
                                                {"def", F},
                                                {"exp", I},
                                                {"type", I},
                                                {"bullet_interval", F},
                                                {"bullet_speed", F},
                                                {"bullet_dmg", I},
                                                {"bullet_range", F},
                                                {"etc_value", I},
                                                {"medikit_drop_rate", F},
                                                {"ruby_drop_rate", F},
                                                {"chipset_drop_rate", F},
                                                {"skill_id1", I},
                                                {"skill_id2", I},
                                                {"skill_id3", I}};
// The value columns are integers and the fvalue columns floats, and read_monster_skills reads them
// so; a fractional setting therefore belongs in an fvalue column.
inline constexpr CsvColumn monster_skill_columns[] = {
    {"id", I},     {"type", I},   {"interval", F}, {"dmg", I},     {"value1", I},
    {"value2", I}, {"value3", I}, {"fvalue1", F},  {"fvalue2", F}, {"fvalue3", F}};
// Each option is paired with the amount of the same number: option0 with option_amount0, option1
// with option_amount1.
inline constexpr CsvColumn artifact_columns[] = {
    {"id", I},      {"grade", I},         {"category", I}, {"option0", I}, {"option_amount0", F},
    {"option1", I}, {"option_amount1", F}};
// One row per grade of a chipset, with chipset and grade as keys. The weapon stands on each row,
// but read_chipset_grades takes it from the row that starts the chipset; type is kept per grade.
inline constexpr CsvColumn chipset_grade_columns[] = {
    {"chipset", I}, {"grade", I}, {"weapon", I}, {"type", I}, {"grade_option", I}, {"option_amount", I}};
// One row per level of a chipset. The chipset column is a position among the chipsets already read
// from the grade table, so a row for a chipset missing there is skipped.
inline constexpr CsvColumn chipset_level_columns[] = {
    {"chipset", I}, {"level", I},   {"timer", F},   {"value1", I}, {"value2", I},
    {"value3", I},  {"fvalue1", F}, {"fvalue2", F}, {"bspeed", F}, {"range", F}};
// One row per grade of a drone, carrying the grade option and the working values together, where
// chipsets split them over two files. Type is stored per grade, not per drone.
inline constexpr CsvColumn drone_columns[] = {
    {"drone", I},  {"type", I},   {"grade", I},  {"grade_option", I}, {"option_amount", F}, {"timer", F},
    {"value1", I}, {"value2", I}, {"value3", I}, {"fvalue1", F},      {"bspeed", F},        {"range", F}};
// One column per STAT_ID, in its order; a row per level.
inline constexpr CsvColumn stat_columns[] = {
    {"HP", F},    {"HEAL_MEDIKIT", F}, {"HEAL_PER_SEC", F}, {"DEF", F},
    {"ATK", F},   {"CRT_RATE", F},     {"CRT_ATK", F},      {"ADD_DATACHIP", F},
    {"D_DEF", F}, {"DRONE_ATK", F},    {"TURRET_ATK", F},   {"TURRET_TIME", F},
    {"DODGE", F}, {"HP_STOLEN", F},    {"MOVE_SPEED", F},   {"EXTRA_CHIPSET_SELECT", F}};
// One column per text list, in UILanguageData::list_names order.
inline constexpr CsvColumn language_columns[] = {{"ui_obj", T},
                                                 {"ui2_obj", T},
                                                 {"ui3_obj", T},
                                                 {"ui_script", T},
                                                 {"ui2_script", T},
                                                 {"chipset_name", T},
                                                 {"chipset_content", T},
                                                 {"chipset_content2", T},
                                                 {"drone_name", T},
                                                 {"drone_content", T},
                                                 {"item_option_content", T},
                                                 {"stat_name", T},
                                                 {"stat_content1", T},
                                                 {"stat_content2", T},
                                                 {"artifact_name", T},
                                                 {"artifact_content", T},
                                                 {"event_title", T},
                                                 {"event_content", T},
                                                 {"event_select_text", T},
                                                 {"event_select_result", T},
                                                 {"chapter_title", T},
                                                 {"chapter_content", T},
                                                 {"dialog", T}};

inline constexpr CsvLayout monster{"csv/monster.csv", monster_columns};
// Uses the same columns as monster, which lets read_monsters, written against the monster layout,
// read a file of either shape.
inline constexpr CsvLayout boss{"csv/boss.csv", monster_columns};
inline constexpr CsvLayout monster_skill{"csv/monster_skill.csv", monster_skill_columns};
inline constexpr CsvLayout artifact{"csv/artifact.csv", artifact_columns};
inline constexpr CsvLayout chipset_grade{"csv/chipset_grade.csv", chipset_grade_columns};
inline constexpr CsvLayout chipset_level{"csv/chipset_level.csv", chipset_level_columns};
inline constexpr CsvLayout drone{"csv/drone.csv", drone_columns};
inline constexpr CsvLayout stat{"csv/stat.csv", stat_columns};
// Inside the language folder.
inline constexpr CsvLayout language{"ui_language.csv", language_columns};

// The tables whose path is complete as written. The language layout is left out because its file
// name is relative to a language folder. A new table has to be added here as well as above to be
// part of this list.
inline constexpr CsvLayout csv_tables[] = {monster,       boss,          monster_skill, artifact,
                                           chipset_grade, chipset_level, drone,         stat};

}  // namespace table_layout
}  // namespace chipstorm
