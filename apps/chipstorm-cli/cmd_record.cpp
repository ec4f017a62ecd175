// chipstorm-cli record new | record check FILE: a fresh record's stored JSON,
// and what a stored record holds or why it does not read.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "command.hpp"
#include "data/data_json.hpp"
#include "data/data_manager.hpp"

namespace {

// A grade of 0 or more counts as owned and a negative one as not owned, so grades -1, 0 and 2 give
// 2. An empty list gives 0.
int count_owned(const std::vector<int>& m_grades) {
    int owned = 0;
    for (int g : m_grades) owned += g >= 0 ? 1 : 0;
    return owned;
}

// Fields the text lacks (they keep their defaults) and fields no record has.
void print_field_differences(const engine::Json& m_stored) {
    // A default-constructed record, turned into JSON, serves as the list of known names, so a
    // field newly added to the record's JSON is covered here without any change. Only the
    // top-level names are compared, not the fields inside nested objects.
    const auto fresh = engine::Json(chipstorm::PlayerData{});
    for (const auto& [name, value] : fresh.items()) {
        if (!m_stored.contains(name)) std::printf("missing (default kept): %s\n", name.c_str());
    }
    for (const auto& [name, value] : m_stored.items()) {
        if (!fresh.contains(name)) std::printf("unknown field, ignored: %s\n", name.c_str());
    }
}

void print_summary(const chipstorm::PlayerData& r) {
    // The manager is here only for its getters, which work out chapter, epic, score and upgrade
    // count from the copied record. It gets no save store and the static tables are not loaded.
    chipstorm::DataManager dm(engine::Resources("."), nullptr);
    dm.myPlayerData = r;
    std::printf("user_id: \"%s\"\n", r.user_id.c_str());
    // The cast makes the argument match %lld whatever integer type the field has.
    std::printf("datachip %lld, ruby %d, germanium %d, carbon %d, battery %d\n",
                static_cast<long long>(r.datachip), r.ruby, r.germanium, r.carbon, r.battery);
    std::printf("tutorial %s, robot version %d, skin %d, vip %s\n", r.tut_state ? "done" : "not done",
                r.bernard_version, r.current_skin, r.vip_flag ? "yes" : "no");
    std::printf("latest chapter %d, latest epic %d, score %d, stat upgrades %d\n",
                dm.get_latest_opened_chapter(), dm.get_latest_opened_epic(), dm.get_my_score(),
                dm.get_stat_up_cnt());
    std::printf("chipsets owned %d of %zu, drones owned %d of %zu\n", count_owned(r.chipset_grade),
                r.chipset_grade.size(), count_owned(r.drone_grade), r.drone_grade.size());
    std::printf("draw numbers queued %zu and %zu, seasons %zu\n", r.gacha_numbers.size(),
                r.gacha_numbers2.size(), r.seasonList.size());
    const auto& run = r.player1_data;
    // A run counts as unfinished only when a wave has been reached and the robot has not died.
    // Wave 3 with die_flag unset is printed; wave 0, or wave 3 with die_flag set, is not.
    if (run.current_wave > 0 && !run.die_flag) {
        std::printf("unfinished run: chapter %d wave %d\n", run.current_chapter, run.current_wave);
    }
}

int check(const std::string& m_file) {
    // Binary mode keeps the bytes as stored, with no line-end translation on Windows.
    std::ifstream in(m_file, std::ios::binary);
    if (!in) {
        std::printf("%s: cannot open\n", m_file.c_str());
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto read = chipstorm::read_json_text<chipstorm::PlayerData>(text);
    // A text that does not read as a record ends here with the reader's reason, so the summary and
    // the field comparison only see one that did.
    if (!read.value) {
        std::printf("%s: not a record: %s\n", m_file.c_str(), read.error.c_str());
        return 1;
    }
    std::printf("%s: a record\n", m_file.c_str());
    print_summary(*read.value);
    // The text is parsed a second time as plain JSON, because the typed record has its defaults
    // filled in and no longer tells which names were in the file.
    print_field_differences(engine::Json::parse(text));
    return 0;
}

// Shared by both subcommands: "new" uses only pretty, "check" only file.
struct RecordOptions {
    std::string file;
    bool pretty = false;
};

const cli::Register record{{[](CLI::App& app) -> std::function<int()> {
    auto options = std::make_shared<RecordOptions>();
    auto* sub = app.add_subcommand("record", "the stored player record");
    sub->require_subcommand(1);
    auto* make = sub->add_subcommand("new", "print a fresh record's stored JSON");
    make->add_flag("--pretty", options->pretty, "indent the JSON");
    auto* verify = sub->add_subcommand("check", "read a stored record and show what it holds");
    verify->add_option("FILE", options->file, "file holding the record's JSON")->required();
    return [options, make] {
        // The parser insists on exactly one subcommand, so when "new" was not the one parsed it
        // must have been "check". The captured pointer belongs to the app, which outlives this
        // call.
        if (make->parsed()) {
            const auto json = engine::Json(chipstorm::PlayerData{});
            std::printf("%s\n", (options->pretty ? json.dump(2) : json.dump()).c_str());
            return 0;
        }
        return check(options->file);
    };
}}};

}  // namespace
