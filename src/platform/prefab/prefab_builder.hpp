#pragma once
// Builds one prefab instance for PrefabLibrary. Every object is created
// inactive, so no hook runs while the tree is half made; references are resolved
// once all of it exists, and only then are the active flags set, root last.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefab/field_binding.hpp"
#include "platform/prefab/prefab_error.hpp"

namespace engine {

class PrefabLibrary;
struct ComponentType;

// Carries a PrefabError out of the builder; never leaves the library.
struct PrefabFailure {
    PrefabError error;
    bool not_found = false;  // the file itself is missing
};

class PrefabBuilder final : public FieldSink {
public:
    PrefabBuilder(PrefabLibrary& library, Scene& scene) : library_(library), scene_(scene) {}

    // Throws PrefabFailure.
    GameObject& build(std::string_view name, GameObject* parent);
    // Sets the files' active flags; the root stays inactive for a template.
    void activate(bool keep_root_inactive);
    // Removes whatever was built.
    void discard();

    void defer(Deferred fn) override;

private:
    struct Frame {
        std::string name;
        std::string file;
        GameObject* root = nullptr;  // borrowed from the scene while building
        std::vector<std::string> included_from;
        bool merged = false;  // built from the file merged with overrides
    };
    struct Pending {
        Deferred fn;
        std::size_t frame = 0;
        std::string path;
        std::string label;  // "Turret.muzzle"
    };

    // Pushes the frame of a nested document, checking for cycles and a missing file.
    void push_frame(std::string_view name, const std::string& path);
    // inside: overrides of the including instance that merge into the JSON (components, children).
    GameObject& build_document(std::string_view name, GameObject* parent, const std::string& path,
                               const Json* inside = nullptr);
    // A variant file ({"prefab": base, "overrides": ...}) merged into its base, recursively.
    Json variant_document(const Json& doc);
    GameObject& build_node(const Json& node, GameObject* parent, const std::string& path);
    GameObject& build_instance(const Json& node, GameObject* parent, const std::string& path);
    void apply_object_keys(GameObject& o, const Json& node, const std::string& path);
    void apply_transform(GameObject& o, const Json& t, const std::string& path);
    void add_component(GameObject& o, const Json& entry, const std::string& path);
    void apply_field(Component& c, const ComponentType& type, const std::string& key, const Json& value,
                     const std::string& path);
    void resolve_refs();
    // Reads node[key] and hands the value to apply; errors name path.key.
    template <class Reader, class Apply>
    void read_key(const Json& node, std::string_view key, const std::string& path, Reader reader,
                  Apply apply);
    void set_pending_active(GameObject& o, bool active);
    [[noreturn]] void fail(std::size_t frame, const std::string& path, std::string message) const;
    [[noreturn]] void fail(const std::string& path, std::string message) const {
        fail(stack_.back(), path, std::move(message));
    }

    PrefabLibrary& library_;
    Scene& scene_;
    std::vector<Frame> frames_;       // every document built into this instance
    std::vector<std::size_t> stack_;  // frames being built, outermost first
    std::vector<Pending> pending_;
    std::deque<Json> merged_;  // merged documents being built; a deque keeps them in place
    std::vector<std::pair<Handle<GameObject>, bool>> activation_;  // in creation order
    Handle<GameObject> root_;
    std::string field_path_;  // the field being applied, for defer
    std::string field_label_;
};

}  // namespace engine
