/*
 * Merges override JSON into prefab JSON in place, before any object exists. merge_node handles the
 * keys of one object node and passes its two lists to merge_list, which pairs components by type
 * and children by name. A matched child goes back through merge_node, so overrides can reach any
 * depth, while component fields go through merge_value. The path grows along the way, so an
 * OverrideError points into the overrides and not into the base.
 */
#include "platform/prefab/prefab_overrides.hpp"

#include <algorithm>

#include "platform/prefab/field_value.hpp"
#include "platform/prefab/prefab_error.hpp"

namespace engine {

namespace {

bool named(const Json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string();
}

// The first entry of list whose key equals the one of entry, or nullptr.
Json* match(Json& list, const Json& entry, const char* key) {
    // An entry without a string under key matches nothing, so both callers append it.
    if (!named(entry, key)) return nullptr;
    for (Json& e : list)
        if (named(e, key) && e[key] == entry[key]) return &e;
    return nullptr;
}

// Field values: objects key by key, lists of named objects entry by name, anything else replaced.
void merge_value(Json& base, const Json& over) {
    if (base.is_object() && over.is_object()) {
        for (const auto& [key, value] : over.items()) {
            if (base.contains(key))
                merge_value(base[key], value);
            else
                base[key] = value;
        }
        return;
    }
    // all_of is true for an empty list, hence the separate empty check: an override of [] replaces
    // the base list instead of leaving it unchanged.
    const bool named_list =
        over.is_array() && !over.empty() &&
        std::all_of(over.begin(), over.end(), [](const Json& e) { return named(e, "name"); });
    if (base.is_array() && named_list) {
        // Base [{"name":"a","x":1}] with [{"name":"a","y":2},{"name":"b"}] gives
        // [{"name":"a","x":1,"y":2},{"name":"b"}]. Base entries keep their order and none is
        // removed.
        for (const Json& e : over) {
            if (Json* target = match(base, e, "name"))
                merge_value(*target, e);
            else
                base.push_back(e);
        }
        return;
    }
    base = over;
}

void merge_node(Json& node, const Json& over, const std::string& path);

void merge_list(Json& node, const Json& over, const std::string& path, const char* list_key,
                const char* match_key) {
    const Json& entries = over[list_key];
    if (!entries.is_array())
        throw OverrideError{key_path(path, list_key), "expected a list, got " + describe_json(entries)};
    if (!node.contains(list_key)) node[list_key] = Json::array();
    Json& list = node[list_key];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& e = entries[i];
        const auto at = index_path(path, list_key, i);
        if (!e.is_object()) throw OverrideError{at, "expected an object, got " + describe_json(e)};
        // Looked up afresh for each entry, because push_back may move the list's elements. If two
        // new entries share a type or name, the second merges into the first.
        Json* target = match(list, e, match_key);
        if (!target) {
            list.push_back(e);
        } else if (std::string(list_key) == "components") {
            for (const auto& [key, value] : e.items())
                if (target->contains(key))
                    merge_value((*target)[key], value);
                else
                    (*target)[key] = value;
        } else {
            merge_node(*target, e, at);
        }
    }
}

void merge_node(Json& node, const Json& over, const std::string& path) {
    if (!over.is_object()) throw OverrideError{path, "expected an object, got " + describe_json(over)};
    // Such a node holds only a reference to another prefab, so there are no components or children
    // here to match against. Appending a new child that has "prefab" is still allowed, since
    // merge_list copies it without coming here.
    if (node.contains("prefab"))
        throw OverrideError{path, "cannot reach inside a nested instance; override it where it is included"};
    for (const auto& [key, value] : over.items()) {
        if (key == "components") {
            merge_list(node, over, path, "components", "type");
        } else if (key == "children") {
            merge_list(node, over, path, "children", "name");
        } else if (key == "transform" && node.contains("transform") && node["transform"].is_object() &&
                   value.is_object()) {
            // Only one level deep: each key given replaces the base's value whole, and the keys
            // not given keep theirs.
            for (const auto& [t, v] : value.items()) node["transform"][t] = v;
        } else if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "transform") {
            node[key] = value;
        } else {
            throw OverrideError{key_path(path, key), "unknown override '" + key + "'"};
        }
    }
}

}  // namespace

bool overrides_reach_inside(const Json& overrides) {
    return overrides.is_object() && (overrides.contains("components") || overrides.contains("children"));
}

void merge_overrides(Json& node, const Json& overrides) {
    merge_node(node, overrides, {});
}

}  // namespace engine
