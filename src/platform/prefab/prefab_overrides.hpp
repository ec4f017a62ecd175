#pragma once
// Overrides of a prefab instance or a variant file, merged into the prefab's JSON
// before it is built (docs/prefabs.md): the merged tree is exactly what the
// whole copy would have been.

#include <string>

#include "platform/base/json.hpp"

namespace engine {

// A malformed override; path is relative to the overrides object ("children[0].name").
struct OverrideError {
    std::string path;
    std::string message;
};

// True when the overrides name more than the root's own keys (name, tag, layer,
// active, transform), which can be set on the built root instead.
[[nodiscard]] bool overrides_reach_inside(const Json& overrides);

// Merges overrides into an object node; throws OverrideError.
void merge_overrides(Json& node, const Json& overrides);

}  // namespace engine
