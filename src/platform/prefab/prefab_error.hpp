#pragma once
// What went wrong while loading or instantiating a prefab: the file, the place
// inside it ("children[1].components[0].speed") and what is wrong there. A
// nested prefab's error names the nested file and lists where it was included.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.hpp"

namespace engine {

class GameObject;

struct PrefabError {
    std::string file;     // as shown to people: "resources/prefabs/robot.json"
    std::string path;     // inside the file; empty for the file as a whole
    std::string message;  // "unknown field 'colour' of SpriteRenderer"
    // Outer files that included this one, innermost first: "resources/prefabs/hud.json at children[2]".
    std::vector<std::string> included_from;

    // "<file>: <path>: <message>", then " (included from ...)" for each outer file;
    // a file-wide message that names the file itself stands alone.
    [[nodiscard]] std::string text() const;
};

// The places a PrefabError names: "base.key" and "base.key[i]".
[[nodiscard]] std::string key_path(const std::string& base, std::string_view key);
[[nodiscard]] std::string index_path(const std::string& base, std::string_view key, std::size_t i);

// Either the instantiated root or an error; never both.
class PrefabResult {
public:
    PrefabResult(GameObject& object);                              // NOLINT: reads as a success
    PrefabResult(PrefabError error) : error_(std::move(error)) {}  // NOLINT: reads as a failure

    [[nodiscard]] bool ok() const { return built_; }
    explicit operator bool() const { return ok(); }
    // nullptr on failure, and once the built object has been removed from the scene.
    [[nodiscard]] GameObject* object() const { return object_.get(); }
    // Empty message on success.
    [[nodiscard]] const PrefabError& error() const { return error_; }

private:
    Handle<GameObject> object_;  // the scene owns it; a kept result must not dangle
    bool built_ = false;
    PrefabError error_;
};

}  // namespace engine
