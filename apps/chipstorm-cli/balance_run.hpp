#pragma once
// One seeded bot run of the balance sweep, and many of them on every core.
// Runs go to forked workers: each is independent and seeded, so the same jobs
// give the same lines whatever the worker count.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/player_data.hpp"
#include "platform/base/json.hpp"

namespace cli {

struct BalanceJob {
    std::string profile;  // "fresh" or a stored progression profile's name
    int chapter = 0;
    bool epic = false;
    std::uint64_t seed = 1;
};

struct BalanceSetup {
    std::filesystem::path resources;  // empty: the default resources
    bool shapes = false;              // plain shapes instead of the battle templates
    float max_seconds = 1200;
};

// The sim's JSON line for the job, with the job's fields and the payout added
// (datachips and rubies the run pays to the record).
engine::Json run_balance_job(const BalanceJob& m_job, const chipstorm::PlayerData& m_record,
                             const BalanceSetup& m_setup);

// Every job once, on m_workers processes; results in the order of m_jobs.
// m_records holds the record of each profile named by a job.
std::vector<engine::Json> run_balance_jobs(
    const std::vector<BalanceJob>& m_jobs,
    const std::vector<std::pair<std::string, chipstorm::PlayerData>>& m_records, const BalanceSetup& m_setup,
    int m_workers);

}  // namespace cli
