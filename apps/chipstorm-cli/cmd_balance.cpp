// chipstorm-cli balance: many seeded bot runs over chapters, modes and player
// records on every core; a table, CSV, JSON lines and an SVG of clear rates.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "balance_report.hpp"
#include "balance_run.hpp"
#include "command.hpp"
#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"

namespace {

// The values here are the defaults when an option is not given. An empty output path turns that
// output off, and an empty bounds path skips the check.
struct BalanceOptions {
    std::string chapters = "0-30";
    std::string modes = "both";
    int seeds = 20;
    int first_seed = 1;
    std::vector<std::string> profiles = {"all"};
    int jobs = 0;
    std::string jsonl, csv, svg, bounds;
    cli::BalanceSetup setup;
};

std::filesystem::path resources_root(const cli::BalanceSetup& m_setup) {
    return m_setup.resources.empty() ? engine::Resources::default_root() : m_setup.resources;
}

// "fresh" is a new record; any other name is resources/balance/profiles/NAME.json.
bool load_profiles(const BalanceOptions& m_o,
                   std::vector<std::pair<std::string, chipstorm::PlayerData>>& m_out) {
    std::vector<std::string> names = m_o.profiles;
    const auto dir = resources_root(m_o.setup) / "balance" / "profiles";
    // "all" anywhere in the list replaces the whole list, including names given beside it.
    if (std::find(names.begin(), names.end(), "all") != names.end()) {
        names = {"fresh"};
        std::vector<std::string> stored;
        // With an error code the iteration over a missing folder is empty instead of throwing,
        // which leaves "fresh" as the only profile.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error))
            if (entry.path().extension() == ".json") stored.push_back(entry.path().stem().string());
        // A directory is listed in no fixed order; sorting makes the order of the jobs repeatable.
        std::sort(stored.begin(), stored.end());
        names.insert(names.end(), stored.begin(), stored.end());
    }
    for (const auto& name : names) {
        if (name == "fresh") {
            m_out.emplace_back(name, chipstorm::PlayerData{});
            continue;
        }
        std::ifstream in(dir / (name + ".json"));
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto read = chipstorm::read_json_text<chipstorm::PlayerData>(text);
        if (!read.value) {
            // The iterators read from the buffer directly and do not set the stream's own flags,
            // so in is still good after a file was read to its end and fails here only if it could
            // not be opened.
            std::cerr << "balance: profile " << name << ": " << (in ? read.error : "no such file") << "\n";
            return false;
        }
        m_out.emplace_back(name, std::move(*read.value));
    }
    return true;
}

// "N", "A-B" or a comma list of them, in the order given.
bool parse_chapters(const std::string& m_text, std::vector<int>& m_out) {
    // "1,3-5" gives 1, 3, 4, 5. Repeats are kept, so "3,3" plays chapter 3 twice with the same
    // seeds. On failure m_out may already hold the parts before the bad one.
    std::stringstream list(m_text);
    for (std::string part; std::getline(list, part, ',');) {
        try {
            const auto dash = part.find('-');
            // Without a dash the position is npos and substr takes the whole part. A leading dash,
            // as in "-3", leaves an empty text, which stoi rejects by throwing.
            const int from = std::stoi(part.substr(0, dash));
            const int to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
            if (from < 0 || to < from) return false;
            for (int c = from; c <= to; ++c) m_out.push_back(c);
        } catch (const std::exception&) {
            return false;
        }
    }
    // An empty text yields no parts at all and is refused here.
    return !m_out.empty();
}

// Calls m_write with the opened stream, or not at all for an empty path. A file that cannot be
// opened shows up in the test after the writing, as the stream stays failed; this is reported but
// does not change the command's exit code.
template <class Write>
void write_file(const std::string& m_path, Write m_write) {
    if (m_path.empty()) return;
    std::ofstream out(m_path);
    m_write(out);
    if (!out) std::cerr << "balance: cannot write " << m_path << "\n";
}

// Returns 2 for chapters, profiles or a bounds file that cannot be used, 1 when runs are missing
// or rows lie outside the bounds, and 0 otherwise. The table and files are written before the last
// two checks, so they are there to look at when the command fails.
int run(const BalanceOptions& m_o) {
    std::vector<int> chapters;
    if (!parse_chapters(m_o.chapters, chapters)) {
        std::cerr << "balance: --chapters takes N, A-B or a comma list of them\n";
        return 2;
    }
    std::vector<std::pair<std::string, chipstorm::PlayerData>> profiles;
    if (!load_profiles(m_o, profiles)) return 2;
    // Loaded only to learn how many chapters each mode has; the memory store keeps it apart from
    // any save on disk.
    chipstorm::DataManager dm(engine::Resources(resources_root(m_o.setup)), engine::make_memory_store());
    dm.LoadStaticData();
    // A table that was not loaded counts as 0 chapters, which leaves its mode without jobs.
    const auto count = [](const auto& m_table) {
        return m_table ? static_cast<int>(m_table->chapters.size()) : 0;
    };
    // The loops fix the order of the jobs and so of the JSON lines: mode, profile, chapter, seed.
    // Every combination gets the same seeds, 1 to 20 by default; two profiles, three chapters and
    // both modes make 2 * 3 * 2 * 20 = 240 jobs.
    std::vector<cli::BalanceJob> jobs;
    for (const bool epic : {false, true}) {
        if (m_o.modes != "both" && m_o.modes != (epic ? "epic" : "normal")) continue;
        // Chapters past the end of the table are dropped without a message, so the default 0-30
        // plays 0 to 24 where the table has 25.
        const int known = count(epic ? dm.epicInformData : dm.chapterInformData);
        for (const auto& [name, record] : profiles)
            for (const int c : chapters)
                if (c < known)
                    for (int s = 0; s < m_o.seeds; ++s)
                        jobs.push_back({name, c, epic, static_cast<std::uint64_t>(m_o.first_seed + s)});
    }
    // hardware_concurrency may return 0 when the number is unknown, hence the lower limit of 1.
    const int workers =
        m_o.jobs > 0 ? m_o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto start = std::chrono::steady_clock::now();
    const auto lines = cli::run_balance_jobs(jobs, profiles, m_o.setup, workers);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double simulated = 0;
    int missing = 0;
    // Counts the slots that run_balance_jobs left unfilled; summarize skips these, so the table
    // alone would not show them.
    for (const auto& line : lines) {
        if (line.is_object() && line.contains("sim_seconds")) {
            simulated += line["sim_seconds"].get<double>();
        } else {
            ++missing;
        }
    }
    const auto rows = cli::summarize(lines);
    cli::print_table(std::cout, rows);
    // The speed is per worker: 24000 simulated seconds in 10 s on 8 workers print as 300.
    std::cout << jobs.size() << " runs on " << workers << " workers in " << wall << " s: " << simulated
              << " simulated s, " << (wall > 0 ? simulated / wall / workers : 0)
              << " simulated s per wall s per core\n";
    write_file(m_o.jsonl, [&](std::ostream& m_out) {
        for (const auto& line : lines) m_out << line.dump() << '\n';
    });
    write_file(m_o.csv, [&](std::ostream& m_out) { cli::write_csv(m_out, rows); });
    write_file(m_o.svg, [&](std::ostream& m_out) { cli::write_svg(m_out, rows); });
    // Comes before the bounds, so a sweep with gaps fails as such and its partial figures are not
    // judged.
    if (missing > 0) {
        std::cerr << "balance: " << missing << " runs gave no result\n";
        return 1;
    }
    if (m_o.bounds.empty()) return 0;
    std::ifstream in(m_o.bounds);
    // With exceptions turned off, broken JSON comes back as a value that is not an array, so the
    // test below catches both bad syntax and a wrong type.
    const auto bounds = engine::Json::parse(in, nullptr, false);
    if (!bounds.is_array()) {
        std::cerr << "balance: " << m_o.bounds << ": not a JSON list of bounds\n";
        return 2;
    }
    const auto outside = cli::check_bounds(rows, bounds);
    for (const auto& line : outside) std::cout << "outside the bounds: " << line << '\n';
    return outside.empty() ? 0 : 1;
}

// Hands over a function that adds the subcommand and its options to the app and returns the action
// to run after parsing.
const cli::Register balance_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub =
        app.add_subcommand("balance", "Seeded bot runs over chapters and player records on every core");
    // The options write into this object after the lambda has returned, so it cannot be a local;
    // the returned action shares ownership and keeps it alive until run reads it.
    auto o = std::make_shared<BalanceOptions>();
    sub->add_option("--chapters", o->chapters, "Chapters: N, A-B or a comma list (default 0-30)");
    sub->add_option("--modes", o->modes, "normal, epic or both")
        ->check(CLI::IsMember({"normal", "epic", "both"}));
    sub->add_option("--seeds", o->seeds, "Seeds per chapter, mode and profile")->check(CLI::PositiveNumber);
    sub->add_option("--first-seed", o->first_seed, "The first seed");
    // The delimiter lets one argument carry several names, as in "fresh,after_chapter_05".
    sub->add_option("--profiles", o->profiles,
                    "fresh, names under resources/balance/profiles, or all (default)")
        ->delimiter(',');
    // Takes any number; run treats 0 and below as one worker per core.
    sub->add_option("--jobs", o->jobs, "Worker processes (default: every core)");
    sub->add_option("--jsonl", o->jsonl, "Write every run's JSON line to this file");
    sub->add_option("--csv", o->csv, "Write the table as CSV to this file");
    sub->add_option("--svg", o->svg, "Draw the clear rate per chapter and profile into this SVG file");
    sub->add_option("--bounds", o->bounds, "Fail when a row is outside these bounds (JSON)")
        ->check(CLI::ExistingFile);
    sub->add_flag("--shapes", o->setup.shapes, "Plain code-built shapes instead of the battle templates");
    sub->add_option("--max-seconds", o->setup.max_seconds, "Stop a run after this much simulated time");
    sub->add_option("--resources", o->setup.resources, "Resources folder");
    return [o] { return run(*o); };
}}};

}  // namespace
