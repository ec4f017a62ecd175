/*
 * Reads the static tables from the resources into DataManager and fills the lobby's text widgets.
 * LoadStaticData drives it: JSON tables go through load_json_table, CSV tables through
 * load_csv_table with a reader function for their rows, and the widgets come last because they
 * need the loaded language lists. A table whose text is missing is logged and skipped, so the rest
 * still loads. m_atk_speed_str later draws on two of these tables.
 */
#include "data/data_manager.hpp"

#include "data/data_json.hpp"
#include "data/language.hpp"
#include "data/table_reader.hpp"
#include "platform/base/csv.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {
namespace {

// m_into changes only after a full read, so a missing or malformed text leaves it as it was: unset
// on the first load, the earlier table on a later one.
template <class Table>
void load_json_table(const DataManager& m_dm, const char* m_name, std::optional<Table>& m_into) {
    const auto text = m_dm.getJsonData(m_name);
    if (!text) {
        engine::log_error(std::string("No ") + m_name + " Data!!!");
        return;
    }
    auto read = read_json_text<Table>(*text);
    if (!read.value) {
        engine::log_error(std::string(m_name) + ": " + read.error);
        return;
    }
    m_into = std::move(read.value);
}

// The reader works directly on m_into and adds to what is there, so the caller empties the table
// first.
template <class Into>
void load_csv_table(const DataManager& m_dm, const std::string& m_path, Into& m_into,
                    table_reader::MissingColumns (*m_read)(const engine::CsvTable&, Into&)) {
    const auto text = m_dm.resources().load_text(m_path);
    if (!text) {
        engine::log_error("No " + m_path + " Data!!!");
        return;
    }
    for (const std::string_view column : m_read(engine::CsvTable::parse(*text), m_into))
        engine::log_error(m_path + ": the header has no column '" + std::string(column) + "'; it reads as 0");
}

void fill_widgets(const std::vector<DataManager::TextSetter>& m_widgets,
                  const UILanguageData::List& m_texts) {
    // A widget array longer than its list is a table fault the checker reports.
    for (std::size_t i = 0; i < m_widgets.size() && i < m_texts.size(); ++i) {
        // An unset setter is skipped, since calling an empty std::function throws.
        if (m_widgets[i]) m_widgets[i](m_texts[i]);
    }
}

}  // namespace

DataManager::DataManager(engine::Resources m_resources, std::unique_ptr<engine::SaveStore> m_store)
    : resources_(std::move(m_resources)),
      store_(m_store ? std::move(m_store) : engine::make_memory_store()) {}

std::optional<std::string> DataManager::getJsonData(std::string_view resources_path) const {
    return resources_.load_text(resources_path);
}

void DataManager::LoadStaticData() {
    const SystemLanguage system = hooks.system_language ? hooks.system_language() : SystemLanguage::Other;
    // The folder depends on the record's language_code, so the player's choice counts only if the
    // record is loaded before this runs.
    const std::string folder = language_folder(myPlayerData.language_code, system);

    load_json_table(*this, "chapter_inform", chapterInformData);
    load_json_table(*this, "epic_inform", epicInformData);
    load_json_table(*this, "bc_inform", bcInformData);
    load_json_table(*this, "game_inform", gameInform);

    // The readers add rows: a second read (the game scene reads the tables twice) starts afresh.
    monsterInformData = {};
    bossInformData = {};
    monsterSkillInformData = {};
    artifactInformData = {};
    chipsetInformData = {};
    droneInformData = {};
    statInformData = {};
    load_csv_table(*this, "csv/monster.csv", monsterInformData, table_reader::read_monsters);
    load_csv_table(*this, "csv/boss.csv", bossInformData, table_reader::read_monsters);
    load_csv_table(*this, "csv/monster_skill.csv", monsterSkillInformData, table_reader::read_monster_skills);
    load_csv_table(*this, "csv/artifact.csv", artifactInformData, table_reader::read_artifacts);
    // Both chipset files fill the same table; emptying it between the two reads would lose the
    // grades.
    load_csv_table(*this, "csv/chipset_grade.csv", chipsetInformData, table_reader::read_chipset_grades);
    load_csv_table(*this, "csv/chipset_level.csv", chipsetInformData, table_reader::read_chipset_levels);
    load_csv_table(*this, "csv/drone.csv", droneInformData, table_reader::read_drones);
    load_csv_table(*this, "csv/stat.csv", statInformData, table_reader::read_stats);

    uILanguageData = UILanguageData{};
    load_csv_table(*this, folder + "ui_language.csv", uILanguageData, table_reader::read_language);

    fill_widgets(ui_texts, uILanguageData.ui_obj);
    fill_widgets(ui2_texts, uILanguageData.ui2_obj);
    fill_widgets(ui3_texts, uILanguageData.ui3_obj);
}

// Finds the first range limit above the speed and returns script entry 17 to 20 for it, or 21 when
// none is above. With limits 0.5, 1, 1.5 and 2, a speed of 1.2 stops at the third and gives entry
// 19, while a speed of 2 gives 21. Without a game_inform table the entry is 21 too.
std::string DataManager::m_atk_speed_str(float m_atk_speed) const {
    static const std::vector<float> no_ranges;
    const auto& t = gameInform ? gameInform->atk_speed_ranges : no_ranges;
    std::size_t entry = 21;
    for (std::size_t i = 0; i < 4 && i < t.size(); ++i) {
        if (m_atk_speed < t[i]) {
            entry = 17 + i;
            break;
        }
    }
    const auto& script = uILanguageData.ui_script;
    return entry < script.size() ? script[entry] : std::string();
}

}  // namespace chipstorm
