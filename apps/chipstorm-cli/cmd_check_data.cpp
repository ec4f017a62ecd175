// chipstorm-cli check-data [resources-dir]: every broken table rule, with its
// file, row, line and column; exits non-zero when there is any.

#include <cstdio>
#include <optional>
#include <string>

#include "command.hpp"
#include "data/table_checker.hpp"

namespace {

// Filled by the option parser and read by run.
struct CheckDataOptions {
    std::string resources;
    // One slot per text table, in the order ui_texts, ui2_texts, ui3_texts. An option that was not
    // given stays nullopt, which is distinct from a given count of 0.
    std::optional<std::size_t> widgets[3];
    bool loader_only = false;
};

// CHIPSTORM_RESOURCES, else the folder the build was configured with.
std::filesystem::path resources_root(const std::string& m_dir) {
    // An empty argument means the default root; anything else is taken as a path just as typed.
    return m_dir.empty() ? engine::Resources::default_root() : std::filesystem::path(m_dir);
}

// The widget counts and the rule choice are set on the checker before check() runs, since they are
// its input.
int run(const CheckDataOptions& o) {
    const auto root = resources_root(o.resources);
    chipstorm::TableChecker checker{engine::Resources(root)};
    for (int w = 0; w < 3; ++w) checker.widget_counts[w] = o.widgets[w];
    // The flag is inverted here: --loader-only switches the content rules off, and without it they
    // are on.
    checker.content_rules = !o.loader_only;
    const auto problems = checker.check();
    for (const auto& p : problems) std::printf("%s\n", p.to_string().c_str());
    std::printf("%s: %zu problem%s\n", root.string().c_str(), problems.size(),
                problems.size() == 1 ? "" : "s");
    // One problem is enough for exit code 1, so a script can rely on the code without reading the
    // output.
    return problems.empty() ? 0 : 1;
}

// The parser writes into the shared options after this setup function has returned, and the
// captured pointer keeps them alive until run reads them.
const cli::Register check_data{{[](CLI::App& app) -> std::function<int()> {
    auto options = std::make_shared<CheckDataOptions>();
    auto* sub = app.add_subcommand("check-data", "check the static tables and language files");
    sub->add_option("resources-dir", options->resources, "resources folder (default: the built-in one)");
    sub->add_option("--ui-texts", options->widgets[0], "number of ui_texts widgets the scene sets up");
    sub->add_option("--ui2-texts", options->widgets[1], "number of ui2_texts widgets");
    sub->add_option("--ui3-texts", options->widgets[2], "number of ui3_texts widgets");
    sub->add_flag("--loader-only", options->loader_only,
                  "only the rules any table must keep, not the shipped game's counts and roles");
    return [options] { return run(*options); };
}}};

}  // namespace
