#pragma once
// Prefabs: object trees written as JSON files under resources/prefabs/ (see
// docs/prefabs.md). The library reads a file on first use, keeps the parsed
// document, and builds instances into a scene. A failed build leaves nothing in
// the scene and returns the error instead.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/prefab/prefab_error.hpp"

namespace engine {

class PrefabLibrary {
public:
    // The registry must outlive the library.
    PrefabLibrary(const ComponentRegistry& registry, Resources resources);

    // Builds the prefab as the last child of parent (or as a new root), resolves its
    // references, then activates it: awake / on_enable run once over the whole tree.
    PrefabResult instantiate(Scene& scene, std::string_view name, GameObject* parent = nullptr);
    // The same tree with its root left inactive and no lifecycle run: a template for
    // Scene::instantiate, such as the first child of a pool node.
    PrefabResult instantiate_template(Scene& scene, std::string_view name, GameObject* parent = nullptr);

    // Reads and parses the file unless cached; the error of a missing or unreadable file.
    std::optional<PrefabError> preload(std::string_view name);
    void clear_cache() { cache_.clear(); }

    // Every prefab under prefabs/, subfolders included ("ui/panel"), sorted.
    [[nodiscard]] std::vector<std::string> prefab_names() const;
    // "resources/prefabs/robot.json": the file as messages show it.
    [[nodiscard]] std::string display_file(std::string_view name) const;
    [[nodiscard]] static std::string resource_path(std::string_view name);

    [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }

private:
    friend class PrefabBuilder;

    PrefabResult build(Scene& scene, std::string_view name, GameObject* parent, bool as_template);
    // The cached document; throws PrefabFailure when it cannot be read or parsed.
    const Json& document(std::string_view name);

    const ComponentRegistry& registry_;
    Resources resources_;
    std::map<std::string, Json, std::less<>> cache_;  // node-based: references stay valid
};

}  // namespace engine
