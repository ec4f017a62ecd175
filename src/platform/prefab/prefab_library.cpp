/*
 * Loads prefab JSON on demand and turns it into objects in a scene. Both public instantiate calls
 * go through build, which runs a fresh PrefabBuilder: it builds the tree, then activates it, or
 * discards it on failure. Documents sit in a cache keyed by prefab name, which preload can fill
 * ahead of time. Failures travel as PrefabFailure and become returned errors in build and preload.
 */
#include "platform/prefab/prefab_library.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/base/json_text.hpp"
#include "platform/prefab/prefab_builder.hpp"

namespace engine {

PrefabLibrary::PrefabLibrary(const ComponentRegistry& registry, Resources resources)
    : registry_(registry), resources_(std::move(resources)) {}

PrefabResult PrefabLibrary::instantiate(Scene& scene, std::string_view name, GameObject* parent) {
    return build(scene, name, parent, false);
}

PrefabResult PrefabLibrary::instantiate_template(Scene& scene, std::string_view name, GameObject* parent) {
    return build(scene, name, parent, true);
}

PrefabResult PrefabLibrary::build(Scene& scene, std::string_view name, GameObject* parent, bool as_template) {
    PrefabBuilder builder(*this, scene);
    try {
        GameObject& root = builder.build(name, parent);
        builder.activate(as_template);
        // The reference converts to a successful PrefabResult, which keeps a handle instead of a
        // pointer.
        return root;
    } catch (const PrefabFailure& f) {
        builder.discard();
        return f.error;
    }
}

std::optional<PrefabError> PrefabLibrary::preload(std::string_view name) {
    try {
        document(name);
        return std::nullopt;
    } catch (const PrefabFailure& f) {
        return f.error;
    }
}

const Json& PrefabLibrary::document(std::string_view name) {
    // A hit skips the disk, so an edited file is seen only after clear_cache.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string file = display_file(name);
    const auto text = resources_.load_text(resource_path(name));
    if (!text)
        throw PrefabFailure{{file, {}, "prefab '" + std::string(name) + "' not found (" + file + ")", {}},
                            true};
    auto parsed = parse_json_text(*text);
    if (!parsed.value) {
        const std::string what = parsed.syntax ? "JSON syntax error at " : "JSON error at ";
        throw PrefabFailure{{file, {}, what + parsed.error, {}}};
    }
    // Reached only after a good parse: a missing or broken file is not cached and is read again on
    // the next call.
    return cache_.emplace(std::string(name), std::move(*parsed.value)).first->second;
}

std::vector<std::string> PrefabLibrary::prefab_names() const {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const fs::path dir = resources_.root() / "prefabs";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // prefabs/ui/panel.json becomes "ui/panel", with forward slashes on every platform, which
        // resource_path maps back to the file.
        names.push_back(fs::relative(it->path(), dir).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string PrefabLibrary::resource_path(std::string_view name) {
    return "prefabs/" + std::string(name) + ".json";
}

std::string PrefabLibrary::display_file(std::string_view name) const {
    auto folder = resources_.root().lexically_normal().filename();
    // A root such as "data/resources/" ends in a slash and so has an empty filename; its parent
    // path yields "resources".
    if (folder.empty()) folder = resources_.root().lexically_normal().parent_path().filename();
    const std::string rel = resource_path(name);
    return folder.empty() || folder == "." ? rel : folder.generic_string() + "/" + rel;
}

}  // namespace engine
