#pragma once
// Subcommands of chipstorm-cli register themselves from their own files, so a
// new command is a new file.

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace cli {

struct Command {
    // Adds the subcommand to the app; the returned function runs it and gives
    // the exit code.
    std::function<std::function<int()>(CLI::App&)> add;
};

std::vector<Command>& commands();

struct Register {
    explicit Register(Command c) { commands().push_back(std::move(c)); }
};

}  // namespace cli
