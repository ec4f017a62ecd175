#pragma once
// Parsing JSON that comes from a file or the network: never throws, says where a text is broken,
// and refuses nesting deep enough to exhaust memory or the stack of whoever walks the result.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/json.hpp"

namespace engine {

struct JsonText {
    std::optional<Json> value;
    std::string error;    // "line 3, column 20: ..." when value is empty
    bool syntax = false;  // the text is not JSON at all (rather than too large or too deep)
    std::size_t line = 0, column = 0;
};

// Deeper than any file we ship, far below what a recursive walk can take.
inline constexpr int k_json_max_depth = 256;

JsonText parse_json_text(std::string_view text, int max_depth = k_json_max_depth);

// Line and column (both from 1) of a byte offset, as an editor counts them.
std::pair<std::size_t, std::size_t> text_line_column(std::string_view text, std::size_t offset);

}  // namespace engine
