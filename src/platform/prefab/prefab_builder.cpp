/*
 * Builds a tree of game objects from a prefab document, following nested prefabs and variants.
 * build() creates every object inactive and writes plain fields at once, but queues references in
 * pending_ and resolves them when the whole tree exists. The wanted active states wait in
 * activation_ until activate() applies them; discard() destroys the tree instead. Each opened
 * document has a Frame: stack_ holds the indices of the open ones, while frames_ keeps them all,
 * because queued references and their errors still need them after the document is closed. Errors
 * leave through fail(), which adds the file and its chain of including files.
 */
#include "platform/prefab/prefab_builder.hpp"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "platform/prefab/prefab_error.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/prefab/prefab_overrides.hpp"
#include "platform/prefab/reported_refs.hpp"

namespace engine {

namespace {

// The first key of an object that is not in the allowed list, or empty.
std::string unknown_key(const Json& j, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) return key;
    }
    return {};
}

// Looks paths up below the root of one document. A path in a nested prefab therefore starts at
// that prefab's own root, wherever the prefab is placed, and "." names that root itself.
class RootResolver final : public RefResolver {
public:
    RootResolver(GameObject& root, const ComponentRegistry& registry) : root_(root), registry_(registry) {}

    GameObject* object_at(const std::string& path) const override {
        if (path.empty()) return nullptr;
        if (path == ".") return &root_;
        if (GameObject* o = root_.find(path)) return o;
        throw FieldValueError("reference '" + path + "' does not resolve");
    }
    std::string type_name(const std::type_info& type) const override { return registry_.name_of(type); }

private:
    GameObject& root_;
    const ComponentRegistry& registry_;
};

}  // namespace

// The key must be present, since indexing a const Json object by a missing key is undefined;
// callers test contains() first. Both reading and applying sit inside the try, so a range error
// thrown by apply gets the same path as a reader's error.
template <class Reader, class Apply>
void PrefabBuilder::read_key(const Json& node, std::string_view key, const std::string& path, Reader reader,
                             Apply apply) {
    try {
        apply(reader(node[std::string(key)]));
    } catch (const FieldValueError& e) {
        fail(key_path(path, key) + e.sub(), "'" + std::string(key) + "': " + e.what());
    }
}

// The tree is still inactive on return. If a step throws, the objects made so far stay in the
// scene, and root_ is what discard() uses to find them.
GameObject& PrefabBuilder::build(std::string_view name, GameObject* parent) {
    GameObject& root = build_document(name, parent, {});
    resolve_refs();
    return root;
}

// Opens a frame for a document about to be read. path is the place of the instance in the
// including document, or empty for a variant's base. All checks come before the push, and outer
// refers into frames_, so the push has to stay last.
void PrefabBuilder::push_frame(std::string_view name, const std::string& path) {
    Frame frame{std::string(name), library_.display_file(name), nullptr, {}};
    if (!stack_.empty()) {
        const Frame& outer = frames_[stack_.back()];
        // A variant's base has no place of its own in the including file but its "prefab" key.
        const auto prefab_key = key_path(path, "prefab");
        const std::string place = path.empty() ? "prefab" : path;
        // Compares with open documents only, so the same prefab may appear twice side by side. If
        // A contains B and B contains A, the message reads "prefab cycle: A -> B -> A".
        for (std::size_t i : stack_) {
            if (frames_[i].name != name) continue;
            std::string chain;
            for (std::size_t j : stack_) chain += frames_[j].name + " -> ";
            fail(prefab_key, "prefab cycle: " + chain + std::string(name));
        }
        // Nearest including file first, then that file's own chain outwards.
        frame.included_from.push_back(outer.file + " at " + place);
        frame.included_from.insert(frame.included_from.end(), outer.included_from.begin(),
                                   outer.included_from.end());
        try {
            // Called just for its errors, while the including place is known; the callers fetch
            // the document again for its content.
            library_.document(name);
        } catch (PrefabFailure& f) {
            // A missing nested file is the including file's mistake.
            if (f.not_found) fail(prefab_key, f.error.message);
            // The exception is caught by non-const reference, so the bare throw passes on the same
            // object with the chain filled in.
            f.error.included_from = frame.included_from;
            throw;
        }
    }
    frames_.push_back(std::move(frame));
    stack_.push_back(frames_.size() - 1);
}

// Builds one document below parent. inside holds component and child overrides from the including
// instance, or is null. Without overrides or a base, the nodes are read straight from the
// library's document; otherwise a merged copy is made, so the library's document stays unchanged
// for later builds.
GameObject& PrefabBuilder::build_document(std::string_view name, GameObject* parent, const std::string& path,
                                          const Json* inside) {
    push_frame(name, path);
    const Json& doc = library_.document(name);
    if (!doc.is_object()) fail({}, "a prefab is a JSON object, got " + describe_json(doc));
    const Json* node = &doc;
    if (doc.contains("prefab") || inside) {
        Json merged = doc.contains("prefab") ? variant_document(doc) : doc;
        if (inside) {
            try {
                merge_overrides(merged, *inside);
            } catch (const OverrideError& e) {
                // The nested frame is already on top of the stack, but a bad override is written
                // in the file that includes it, so the error goes to the frame one below.
                fail(stack_[stack_.size() - 2], key_path(key_path(path, "overrides"), e.path), e.message);
            }
        }
        // Moved into merged_ so that the tree outlives this block; node points to it during the
        // build.
        merged_.push_back(std::move(merged));
        node = &merged_.back();
        frames_[stack_.back()].merged = true;
    }
    // The empty path marks the node as the document's root, which build_node relies on for its
    // name and its frame.
    GameObject& root = build_node(*node, parent, {});
    stack_.pop_back();
    return root;
}

// Flattens a chain of variants into one plain tree, innermost base first. If C is a variant of B
// and B of A, the result is a copy of A, then B's overrides, then C's, so the outermost value
// wins.
Json PrefabBuilder::variant_document(const Json& doc) {
    if (auto key = unknown_key(doc, {"prefab", "overrides"}); !key.empty())
        fail(key, "unknown key '" + key + "' in a variant (only 'prefab' and 'overrides')");
    const Json& base = doc["prefab"];
    if (!base.is_string() || base.get_ref<const std::string&>().empty())
        fail("prefab", "expected a prefab name, got " + describe_json(base));
    const auto& base_name = base.get_ref<const std::string&>();
    // The base gets its own frame, so that cycles are noticed and errors in its document name its
    // file. It is popped before the merge below, which puts override errors back on the variant.
    push_frame(base_name, {});
    const Json& base_doc = library_.document(base_name);
    if (!base_doc.is_object()) fail({}, "a prefab is a JSON object, got " + describe_json(base_doc));
    Json merged = base_doc.contains("prefab") ? variant_document(base_doc) : base_doc;
    stack_.pop_back();
    if (doc.contains("overrides")) {
        try {
            merge_overrides(merged, doc["overrides"]);
        } catch (const OverrideError& e) {
            fail(key_path("overrides", e.path), e.message);
        }
    }
    return merged;
}

// Creates the object for one node, then its components, then its children. A node with a "prefab"
// key becomes a nested document instead.
GameObject& PrefabBuilder::build_node(const Json& node, GameObject* parent, const std::string& path) {
    if (!node.is_object()) fail(path, "an object is a JSON object, got " + describe_json(node));
    if (node.contains("prefab")) return build_instance(node, parent, path);
    if (auto key =
            unknown_key(node, {"name", "tag", "layer", "active", "transform", "components", "children"});
        !key.empty())
        fail(key_path(path, key), "unknown key '" + key + "'");

    // Without a "name" key the root is called after its prefab and any other object "GameObject".
    const bool is_frame_root = path.empty();
    std::string name = is_frame_root ? frames_[stack_.back()].name : "GameObject";
    if (node.contains("name"))
        read_key(node, "name", path, ValueReader<std::string>{}, [&](std::string v) { name = std::move(v); });
    GameObject& o = scene_.create_object(name, parent);
    // Done before components are added, so they arrive on an object that is itself inactive.
    o.set_active(false);
    // Set just while empty, so it keeps the outermost root while nested documents add theirs.
    if (!root_) root_ = o.handle();
    if (is_frame_root) frames_[stack_.back()].root = &o;
    // Must precede apply_object_keys, whose "active" key looks for this entry. An object without
    // that key ends up active. Parents are recorded ahead of their children, an order activate()
    // depends on.
    activation_.emplace_back(o.handle(), true);
    apply_object_keys(o, node, path);

    if (node.contains("components")) {
        const Json& list = node["components"];
        if (!list.is_array())
            fail(key_path(path, "components"), "expected a list, got " + describe_json(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            add_component(o, list[i], index_path(path, "components", i));
    }
    if (node.contains("children")) {
        const Json& list = node["children"];
        if (!list.is_array()) fail(key_path(path, "children"), "expected a list, got " + describe_json(list));
        for (std::size_t i = 0; i < list.size(); ++i)
            build_node(list[i], &o, index_path(path, "children", i));
    }
    return o;
}

// Places another prefab at this node. Overrides are split in two: components and children are
// merged into the nested JSON before it is built, and the remaining keys are applied to the
// finished root.
GameObject& PrefabBuilder::build_instance(const Json& node, GameObject* parent, const std::string& path) {
    if (auto key = unknown_key(node, {"prefab", "overrides"}); !key.empty())
        fail(key_path(path, key),
             "unknown key '" + key + "' in a prefab instance (only 'prefab' and 'overrides')");
    const Json& name = node["prefab"];
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        fail(key_path(path, "prefab"), "expected a prefab name, got " + describe_json(name));
    const Json* over = node.contains("overrides") ? &node["overrides"] : nullptr;
    const auto over_path = key_path(path, "overrides");
    if (over && !over->is_object()) fail(over_path, "expected an object, got " + describe_json(*over));
    if (over) {
        if (auto key =
                unknown_key(*over, {"name", "tag", "layer", "active", "transform", "components", "children"});
            !key.empty())
            fail(key_path(over_path, key), "unknown override '" + key + "'");
    }
    // Components and children merge into the nested JSON; the root's own keys are set on the built root.
    Json inside;
    // inside stays null JSON when there is nothing to merge, and build_document then gets a null
    // pointer and can skip the copy.
    if (over && overrides_reach_inside(*over)) {
        inside = Json::object();
        for (const char* key : {"components", "children"})
            if (over->contains(key)) inside[key] = (*over)[key];
    }
    GameObject& o = build_document(name.get_ref<const std::string&>(), parent, path,
                                   inside.is_null() ? nullptr : &inside);
    // Runs after the nested build so that these values replace the prefab's own. The nested frame
    // is closed by now, so an error here belongs to the including file.
    if (over) apply_object_keys(o, *over, over_path);
    return o;
}

// Serves both a node and the overrides of an instance. Keys that are absent change nothing, so an
// instance keeps what its prefab set.
void PrefabBuilder::apply_object_keys(GameObject& o, const Json& node, const std::string& path) {
    if (node.contains("name"))
        read_key(node, "name", path, ValueReader<std::string>{},
                 [&](std::string v) { o.set_name(std::move(v)); });
    if (node.contains("tag"))
        read_key(node, "tag", path, ValueReader<std::string>{},
                 [&](std::string v) { o.set_tag(std::move(v)); });
    if (node.contains("layer")) {
        read_key(node, "layer", path, ValueReader<int>{}, [&](int layer) {
            // Thrown inside the apply step, so read_key adds the path: a layer of 40 gives
            // "'layer': layer must be 0..31, got 40".
            if (layer < 0 || layer > 31)
                throw FieldValueError("layer must be 0..31, got " + std::to_string(layer));
            o.set_layer(layer);
        });
    }
    // Recorded only; the object stays inactive until activate().
    if (node.contains("active"))
        read_key(node, "active", path, ValueReader<bool>{}, [&](bool on) { set_pending_active(o, on); });
    if (node.contains("transform")) apply_transform(o, node["transform"], key_path(path, "transform"));
}

// Each part is optional, and one that is missing keeps its present value.
void PrefabBuilder::apply_transform(GameObject& o, const Json& t, const std::string& path) {
    if (!t.is_object()) fail(path, "expected an object, got " + describe_json(t));
    if (auto key = unknown_key(t, {"position", "rotation", "scale"}); !key.empty())
        fail(key_path(path, key), "unknown key '" + key + "' (position, rotation or scale)");
    Transform& tr = o.transform();
    if (t.contains("position"))
        read_key(t, "position", path, ValueReader<Vec3>{}, [&](Vec3 p) { tr.set_local_position(p); });
    if (t.contains("rotation")) {
        // A number is the z angle, the one a 2D object turns about.
        auto angles = [](const Json& j) {
            return j.is_number() ? Vec3{0.0f, 0.0f, j.get<float>()} : ValueReader<Vec3>{}(j);
        };
        read_key(t, "rotation", path, angles, [&](Vec3 deg) { tr.set_local_euler_angles(deg); });
    }
    if (t.contains("scale")) {
        // A number scales every axis; [x, y] leaves z at 1.
        auto scale = [](const Json& j) {
            if (j.is_number()) return Vec3::one() * j.get<float>();
            // Handled apart because the Vec3 reader fills a missing z with 0, which would flatten
            // the object: [2, 3] becomes (2, 3, 1) here.
            if (j.is_array() && j.size() == 2) return Vec3(ValueReader<Vec2>{}(j), 1.0f);
            return ValueReader<Vec3>{}(j);
        };
        read_key(t, "scale", path, scale, [&](Vec3 v) { tr.set_local_scale(v); });
    }
}

// Attaches the component first and sets its fields afterwards, in the order in which the JSON
// object is walked. A setter that relies on another field can't assume that one has been set.
void PrefabBuilder::add_component(GameObject& o, const Json& entry, const std::string& path) {
    if (!entry.is_object()) fail(path, "a component is a JSON object, got " + describe_json(entry));
    if (!entry.contains("type")) fail(path, "a component needs a 'type'");
    const Json& type_name = entry["type"];
    if (!type_name.is_string())
        fail(key_path(path, "type"), "expected a type name, got " + describe_json(type_name));
    const ComponentType* type = library_.registry().find(type_name.get_ref<const std::string&>());
    if (!type) fail(key_path(path, "type"), "unknown component type '" + type_name.get<std::string>() + "'");

    Component& c = o.add_component(type->create());
    for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        // "type" and "enabled" are taken here for every component, so a registered field with
        // either name would never be reached.
        if (key == "enabled") {
            read_key(entry, "enabled", path, ValueReader<bool>{}, [&](bool on) { c.set_enabled(on); });
            continue;
        }
        apply_field(c, *type, key, value, key_path(path, key));
    }
}

// A registered field comes first, then a handle the component itself reports under that key, and a
// key that is neither is an error.
void PrefabBuilder::apply_field(Component& c, const ComponentType& type, const std::string& key,
                                const Json& value, const std::string& path) {
    // Set before the binding runs, because defer() copies both into the queued entry, also when
    // the binding calls it through the sink.
    field_path_ = path;
    field_label_ = type.name + "." + key;
    try {
        if (const FieldBinding* field = type.field(key)) {
            field->apply(c, value, *this);
        } else if (reports_ref(c, key)) {
            // The JSON value is captured by copy, but the component by reference, so it must still
            // exist when resolve_refs() runs.
            defer([&c, key, value](const RefResolver& r) { assign_reported_ref(c, key, value, r); });
        } else {
            fail(path, "unknown field '" + key + "' of " + type.name);
        }
    } catch (const FieldValueError& e) {
        // This handler has to precede the one for std::exception, a base of FieldValueError, or
        // the sub-place would be lost.
        fail(path + e.sub(), field_label_ + ": " + e.what());
    } catch (const PrefabFailure&) {
        // A failure from fail() already carries its file and path and must not be wrapped a second
        // time.
        throw;
    } catch (const std::exception& e) {
        fail(path, field_label_ + ": " + e.what());
    }
}

// Stores the current frame's index along with the place, since stack_ will have changed by the
// time the entry runs.
void PrefabBuilder::defer(Deferred fn) {
    pending_.push_back({std::move(fn), stack_.back(), field_path_, field_label_});
}

// Runs once all objects and components exist, so a reference may point to something that comes
// later in the file. Each entry is resolved from the root of its own frame, and errors name that
// frame's file.
void PrefabBuilder::resolve_refs() {
    for (const Pending& p : pending_) {
        RootResolver resolver(*frames_[p.frame].root, library_.registry());
        try {
            p.fn(resolver);
        } catch (const FieldValueError& e) {
            fail(p.frame, p.path + e.sub(), p.label + ": " + e.what());
        } catch (const std::exception& e) {
            fail(p.frame, p.path, p.label + ": " + e.what());
        }
    }
    pending_.clear();
}

// Searches from the end, where a newly created object's entry is. For an instance's root, the
// entries of its descendants come first and are passed over.
void PrefabBuilder::set_pending_active(GameObject& o, bool active) {
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
        if (it->first.get() == &o) {
            it->second = active;
            return;
        }
    }
}

void PrefabBuilder::activate(bool keep_root_inactive) {
    // Children first, so the root's own activation is the one that wakes the tree.
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
        GameObject* o = it->first.get();
        // Entries are handles, so an object destroyed since the build is skipped.
        // keep_root_inactive leaves out just the root; its descendants still get their own states.
        if (!o || (keep_root_inactive && it->first == root_)) continue;
        o->set_active(it->second);
    }
}

void PrefabBuilder::discard() {
    // Does nothing if no object was created or the root is already gone. The reset afterwards
    // makes a second call harmless.
    if (GameObject* root = root_.get()) scene_.destroy_immediate(*root);
    root_.reset();
}

// Always throws. The frame is passed in because the file at fault is not always the one on top of
// the stack, as with a bad override or a queued reference.
void PrefabBuilder::fail(std::size_t frame, const std::string& path, std::string message) const {
    const Frame& f = frames_.at(frame);
    // Paths of a merged document are those of the merged tree, not of any one file.
    if (f.merged) message += " (in the tree merged with its overrides)";
    throw PrefabFailure{PrefabError{f.file, path, std::move(message), f.included_from}};
}

}  // namespace engine
