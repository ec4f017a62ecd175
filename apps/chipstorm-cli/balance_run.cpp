/*
 * Plays one simulated battle per job and spreads a list of jobs over forked processes. The parent
 * sends job numbers down a pipe, each worker takes the next number when it is free, and its
 * results go to a temporary file of its own. After the pipe is closed the parent waits for each
 * worker, reads its file and puts every result into the slot of its job number. The order of
 * closing pipe ends, waiting and reading is what lets both sides finish.
 */
#include "balance_run.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "battle/battle_sim.hpp"
#include "battle/run_end_rules.hpp"
#include "platform/base/resources.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "prefab_hook.hpp"

namespace cli {

engine::Json run_balance_job(const BalanceJob& m_job, const chipstorm::PlayerData& m_record,
                             const BalanceSetup& m_setup) {
    chipstorm::SimOptions opts;
    opts.chapter = m_job.chapter;
    opts.epic = m_job.epic;
    opts.seed = m_job.seed;
    opts.bot = true;
    opts.max_seconds = m_setup.max_seconds;
    opts.resources = m_setup.resources;
    opts.player_record = m_record;
    // The registry is declared before the library so that it is destroyed after it. Both must live
    // until run_sim returns, since opts holds only a plain pointer to the library.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> library;
    if (!m_setup.shapes) {
        engine::register_engine_components(registry);
        if (auto hook = game_component_registration()) hook(registry);
        const auto root = m_setup.resources.empty() ? engine::Resources::default_root() : m_setup.resources;
        library = std::make_unique<engine::PrefabLibrary>(registry, engine::Resources(root));
        opts.prefabs = library.get();
    }
    const chipstorm::SimResult result = chipstorm::run_sim(opts);
    // The payout is worked out from a snapshot in which only experience and rubies are filled in;
    // its other fields keep their defaults.
    chipstorm::Player1Data snap;
    snap.exp = result.exp;
    snap.got_ruby = result.rubies;
    const chipstorm::RunPayout pay = chipstorm::run_payout(snap, false, result.result == "clear");
    engine::Json line;
    line["profile"] = m_job.profile;
    line["chapter"] = m_job.chapter;
    line["epic"] = m_job.epic;
    line["seed"] = m_job.seed;
    line["datachips_paid"] = pay.datachip;
    line["rubies_paid"] = pay.ruby;
    const engine::Json sim = engine::Json::parse(result.to_json());
    // Copied last, so where the sim's JSON has a key of the same name, its value replaces the one
    // set above.
    for (const auto& [key, value] : sim.items()) line[key] = value;
    return line;
}

namespace {

// A worker: takes job numbers from the shared pipe (4-byte reads are atomic)
// until it closes, and writes "number<TAB>json" lines to its own file.
[[noreturn]] void work(int m_jobs_fd, const std::string& m_out, const std::vector<BalanceJob>& m_jobs,
                       const std::map<std::string, chipstorm::PlayerData>& m_records,
                       const BalanceSetup& m_setup) {
    if (const int null_fd = open("/dev/null", O_WRONLY); null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    std::ofstream out(m_out);
    std::uint32_t index = 0;
    // read blocks while the pipe is empty and returns 0 once every write end is closed, which ends
    // the loop.
    while (read(m_jobs_fd, &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        const BalanceJob& job = m_jobs[index];
        out << index << '\t' << run_balance_job(job, m_records.at(job.profile), m_setup).dump() << '\n';
        // Written out after each job, so that results already finished are in the file if a later
        // run brings the process down.
        out.flush();
    }
    // _exit runs no destructors and flushes no stdio buffers copied from the parent, so the file
    // is closed by hand, and before its state is tested.
    out.close();
    _exit(out ? 0 : 1);
}

}  // namespace

std::vector<engine::Json> run_balance_jobs(
    const std::vector<BalanceJob>& m_jobs,
    const std::vector<std::pair<std::string, chipstorm::PlayerData>>& m_records, const BalanceSetup& m_setup,
    int m_workers) {
    const std::map<std::string, chipstorm::PlayerData> records(m_records.begin(), m_records.end());
    // A job whose result never arrives keeps its default value here, which is how callers can tell
    // that it is missing.
    std::vector<engine::Json> out(m_jobs.size());
    if (m_jobs.empty()) return out;
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    std::vector<std::pair<pid_t, std::string>> workers;
    const std::string base = "/tmp/chipstorm-balance-" + std::to_string(getpid()) + "-";
    for (int w = 0; w < std::max(1, m_workers); ++w) {
        const std::string file = base + std::to_string(w);
        const pid_t pid = fork();
        if (pid == 0) {
            // A worker that kept its own copy of the write end open would never see the end of the
            // pipe. work does not return, so the child never goes on with this loop.
            close(fds[1]);
            work(fds[0], file, m_jobs, records, m_setup);
        }
        // A fork that fails is passed over, and the workers that did start share all the jobs.
        if (pid > 0) workers.emplace_back(pid, file);
    }
    close(fds[0]);
    for (std::uint32_t i = 0; i < m_jobs.size(); ++i) {
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
    }
    // Must come before the waiting below: the workers stop only when this last write end closes,
    // so otherwise both sides would wait forever.
    close(fds[1]);
    for (const auto& [pid, file] : workers) {
        int status = 0;
        // The file is read only after its worker has ended, so no line is still being written.
        waitpid(pid, &status, 0);
        std::ifstream in(file);
        std::string text;
        while (std::getline(in, text)) {
            const auto tab = text.find('\t');
            if (tab == std::string::npos) continue;
            const auto index = std::stoul(text.substr(0, tab));
            // The line "7<TAB>{...}" fills out[7], so the order in which workers finish does not
            // matter.
            if (index < out.size()) out[index] = engine::Json::parse(text.substr(tab + 1));
        }
        std::remove(file.c_str());
    }
    return out;
}

}  // namespace cli
