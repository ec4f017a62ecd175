/*
 * Joins an error's file, place, message and including files into one line, and spells the places
 * inside a prefab document.
 */
#include "platform/prefab/prefab_error.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

PrefabResult::PrefabResult(GameObject& object) : object_(object.handle()), built_(true) {}

std::string PrefabError::text() const {
    // A message that already names the file ("not found (...)") is not prefixed by it.
    std::string out = path.empty() && message.find(file) != std::string::npos ? "" : file;
    if (!path.empty()) out += (out.empty() ? "" : ": ") + path;
    out += (out.empty() ? "" : ": ") + message;
    for (const auto& outer : included_from) out += " (included from " + outer + ")";
    return out;
}

std::string key_path(const std::string& base, std::string_view key) {
    // An empty base is the document's root, so the key gets no leading dot: "tag" at the root, but
    // "children[1].tag" below it.
    return base.empty() ? std::string(key) : base + "." + std::string(key);
}

std::string index_path(const std::string& base, std::string_view key, std::size_t i) {
    return key_path(base, key) + "[" + std::to_string(i) + "]";
}

}  // namespace engine
