#pragma once
// Checks the shipped tables against the rules the loader takes for granted:
// grouped rows in order, no level rows for missing chipsets, rows of the
// header's width, numbers that parse, and every index that game code looks up
// present. The loader itself never checks; this is for tools and tests.

#include <array>
#include <optional>
#include <vector>

#include "data/table_problem.hpp"
#include "platform/base/resources.hpp"

namespace chipstorm {

class TableChecker {
public:
    explicit TableChecker(engine::Resources m_resources);

    // Lengths of ui_texts, ui2_texts and ui3_texts as the scene sets them up;
    // an unset one is not compared with its list.
    std::array<std::optional<std::size_t>, 3> widget_counts;
    // Also the shipped game's content rules (counts the lobby and battle are built
    // for, monsters with a fixed role, rising curves); off for small test tables.
    bool content_rules = false;

    [[nodiscard]] std::vector<TableProblem> check() const;

private:
    engine::Resources resources_;
};

}  // namespace chipstorm
