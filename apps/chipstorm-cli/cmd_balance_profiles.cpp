// chipstorm-cli balance-profiles: grows a record by playing the loop with the
// bot (runs, payouts, first clears, spending by the bot's policy) and keeps it
// after the chapters the policy names, as the sweep's progression profiles.

#include <fstream>
#include <iostream>
#include <memory>

#include "balance_run.hpp"
#include "battle/run_end_rules.hpp"
#include "command.hpp"
#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "lobby/bot_spending.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"

namespace {

// An empty policy or out stands for the default place under the resources folder.
struct ProfileOptions {
    std::string policy;
    std::string out;
    cli::BalanceSetup setup;
};

// Pads so that names sort in chapter order up to 99: 7 gives "07" and 12 stays "12". The sweep
// sorts stored profiles by name.
std::string two_digits(int m_n) {
    return (m_n < 10 ? "0" : "") + std::to_string(m_n);
}

// Plays the chapters in order on one growing record, so each run starts with what the earlier ones
// earned and bought. Returns 2 when the policy cannot be read, 1 when a chapter is not cleared
// within its attempts, and 0 when the last chapter to keep is done.
int run(const ProfileOptions& m_o) {
    const auto root = m_o.setup.resources.empty() ? engine::Resources::default_root() : m_o.setup.resources;
    const std::filesystem::path policy_path =
        m_o.policy.empty() ? root / "balance" / "spending_policy.json" : std::filesystem::path(m_o.policy);
    std::ifstream in(policy_path);
    chipstorm::BotSpending policy;
    std::string error;
    // The stream is tested first, so nothing is parsed from a file that did not open, and the
    // message can tell the two failures apart.
    if (!in || !chipstorm::read_bot_spending(engine::Json::parse(in, nullptr, false), policy, error)) {
        std::cerr << "balance-profiles: " << policy_path.string() << ": " << (in ? error : "cannot open")
                  << "\n";
        return 2;
    }
    const std::filesystem::path out_dir =
        m_o.out.empty() ? root / "balance" / "profiles" : std::filesystem::path(m_o.out);
    std::filesystem::create_directories(out_dir);
    chipstorm::DataManager dm(engine::Resources(root), engine::make_memory_store());
    dm.LoadStaticData();
    dm.myPlayerData = chipstorm::PlayerData{};
    // One generator serves the whole loop, so each round of spending depends on all the draws
    // before it; changing the number of runs also changes later purchases.
    engine::Random random(policy.seed);
    // With no chapters to keep this is -1, the loop below does not run and the command ends with
    // 0.
    const int last = policy.profiles_after.empty()
                         ? -1
                         : *std::max_element(policy.profiles_after.begin(), policy.profiles_after.end());
    int runs = 0;
    for (int c = 0; c <= last; ++c) {
        bool cleared = false;
        for (int attempt = 0; attempt < policy.attempts_per_chapter && !cleared; ++attempt) {
            // Each attempt gets its own seed: with policy seed 5, chapter 2 and the second attempt
            // it is 5 + 2000 + 1 = 2006. Chapters are 1000 apart, so seeds repeat only beyond 1000
            // attempts per chapter.
            const cli::BalanceJob job{
                "loop", c, false,
                policy.seed + 1000u * static_cast<unsigned>(c) + static_cast<unsigned>(attempt)};
            // Played in this process, one after another, because the next run needs the record
            // this one leaves behind.
            const engine::Json line = cli::run_balance_job(job, dm.myPlayerData, m_o.setup);
            ++runs;
            // A reference, so the balance printed below already shows what the spending took.
            auto& record = dm.myPlayerData;
            // The payout and the first clear are booked before spend_between_runs, so the bot can
            // spend them before its next run. Lost runs pay too, which lets the record grow
            // between attempts.
            record.datachip += line["datachips_paid"].get<int>();
            record.ruby += line["rubies_paid"].get<int>();
            chipstorm::improve_best_wave(record, c, false, line["waves"].get<int>());
            cleared = line["result"] == "clear";
            if (cleared) chipstorm::apply_first_clear(dm, c, false);
            const auto bought = chipstorm::spend_between_runs(dm, policy, random);
            std::cout << "chapter " << c << " run " << attempt + 1 << ": "
                      << line["result"].get<std::string>() << " at wave " << line["waves"] << ", "
                      << line["datachips_paid"] << " datachips; bought " << bought.size() << ", stats "
                      << dm.get_stat_up_cnt() << ", datachips left " << record.datachip << "\n";
        }
        // Later chapters build on this clear, so the loop stops here; profiles written for earlier
        // chapters stay on disk.
        if (!cleared) {
            std::cout << "the bot does not clear chapter " << c << " in " << policy.attempts_per_chapter
                      << " runs; no later profile\n";
            return 1;
        }
        // Chapters that the policy does not name are played for their progress only, without
        // writing a file.
        if (std::find(policy.profiles_after.begin(), policy.profiles_after.end(), c) ==
            policy.profiles_after.end())
            continue;
        // The name without its extension is what the sweep's --profiles takes, such as
        // after_chapter_07.
        const auto file = out_dir / ("after_chapter_" + two_digits(c) + ".json");
        std::ofstream out(file);
        out << engine::Json(dm.myPlayerData).dump(1) << "\n";
        std::cout << "kept " << file.string() << " after " << runs << " runs\n";
    }
    return 0;
}

// The options live in a shared object for the same reason as in the balance command: parsing fills
// them after this lambda has returned. There is no --max-seconds here, so runs keep the 1200
// simulated seconds set in BalanceSetup.
const cli::Register balance_profiles_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub = app.add_subcommand(
        "balance-profiles", "Grow a record by the bot's runs and spending; keep it after chosen chapters");
    auto o = std::make_shared<ProfileOptions>();
    sub->add_option("--policy", o->policy,
                    "The bot's spending policy (default resources/balance/spending_policy.json)");
    sub->add_option("--out", o->out, "Folder for the profiles (default resources/balance/profiles)");
    sub->add_flag("--shapes", o->setup.shapes, "Plain code-built shapes instead of the battle templates");
    sub->add_option("--resources", o->setup.resources, "Resources folder");
    return [o] { return run(*o); };
}}};

}  // namespace
