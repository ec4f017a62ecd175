#pragma once
// JSON that keeps the order fields were written in.

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
