#pragma once

#include <string>

namespace chipstorm {

// One broken table rule, placed as exactly as the file allows.
struct TableProblem {
    std::string file;
    int row = -1;       // CSV row (0 = header), -1 when not a CSV row
    int line = 0;       // source line of that row, 0 when unknown
    int column = -1;    // CSV column, -1 when none
    std::string field;  // JSON path or text list, when that is the place
    std::string message;

    [[nodiscard]] std::string to_string() const;
};

}  // namespace chipstorm
