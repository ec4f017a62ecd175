#pragma once
// Shared state of one TableChecker run: the parsed files, the tables as the
// loader reads them, and the problems found so far.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/artifact_inform.hpp"
#include "data/chapter_inform.hpp"
#include "data/chipset_inform.hpp"
#include "data/drone_inform.hpp"
#include "data/game_inform.hpp"
#include "data/monster_inform.hpp"
#include "data/stat_data.hpp"
#include "data/table_columns.hpp"
#include "data/table_layout.hpp"
#include "data/table_problem.hpp"
#include "data/ui_language_data.hpp"
#include "platform/base/csv.hpp"
#include "platform/base/resources.hpp"

namespace chipstorm::table_check {

inline constexpr const char* language_folders[] = {"en/", "ko/", "jp/"};

struct Context {
    explicit Context(const engine::Resources& m_resources) : resources(m_resources) {}

    const engine::Resources& resources;
    std::vector<TableProblem> problems;
    std::map<std::string, engine::CsvTable> csv;  // by path, only the files that exist
    std::map<std::string, TableColumns> columns;  // by path, beside csv

    std::optional<chapterInformData> chapters, epics, boss_challenges;
    std::optional<GameInform> game;
    MonsterInformData monsters, bosses;
    MonsterSkillInformData skills;
    artifactInformData artifacts;
    ChipsetInformData chipsets;
    DroneInformData drones;
    StatInformData stats;
    std::map<std::string, UILanguageData> languages;  // by folder

    const engine::CsvTable* table(const std::string& m_path) const;
    // The file column of layout column m_index (or m_name) of m_path, -1 when the header lacks it.
    int column(const std::string& m_path, std::size_t m_index) const;
    int column(const std::string& m_path, std::string_view m_name) const;
    void file_problem(const std::string& m_file, std::string m_message);
    void cell_problem(const std::string& m_file, int m_row, int m_column, std::string m_message);
    void field_problem(const std::string& m_file, std::string m_field, std::string m_message);
    // At the cell that feeds entry m_entry of list m_list in a language folder.
    void text_problem(const std::string& m_folder, int m_list, int m_entry, std::string m_message);
};

// Reads every file; reports missing files, JSON that does not parse, and CSV
// rows of the wrong width or with unreadable numbers.
void read_all(Context& m_ctx);
// The shipped game's counts, fixed monster roles and rising curves.
void check_content(Context& m_ctx);
// Grouped rows of the chipset and drone tables, and value ranges row by row.
void check_rows(Context& m_ctx);
// Indexes that game code looks up: JSON tables, text lists and widget arrays.
void check_references(Context& m_ctx, const std::array<std::optional<std::size_t>, 3>& m_widget_counts);
// Language lists long enough for every cited entry, with real words where shown.
void check_texts(Context& m_ctx);
// Placeholders and rich-text tags inside the language cells.
void check_markup(Context& m_ctx);

}  // namespace chipstorm::table_check
