/*
 * Finds and fills the reference fields that a component reports through visit_refs, matching them
 * by field name. NameFinder only asks whether a name is reported; Assigner walks the same fields
 * and writes handles into the one that matches. The JSON supplies paths, which the resolver turns
 * into objects, and a component reference then picks a component on that object.
 */
#include "platform/prefab/reported_refs.hpp"

#include <string>
#include <vector>

#include "platform/core/ref_visitor.hpp"

namespace engine {

namespace {

class NameFinder final : public RefVisitor {
public:
    explicit NameFinder(std::string_view name) : name_(name) {}
    void visit_object(std::string_view field, Handle<GameObject>&) override { note(field); }
    void visit_component(std::string_view field, Handle<Component>&, const RefType&) override { note(field); }
    void visit_object_list(std::string_view field, std::vector<Handle<GameObject>>&) override { note(field); }
    void visit_component_list(std::string_view field, std::vector<Handle<Component>>&,
                              const RefType&) override {
        note(field);
    }
    bool found = false;

private:
    // The visit goes on after a match, so found must stay true once set; a plain assignment would
    // keep only the last field's answer.
    void note(std::string_view field) { found = found || field == name_; }
    std::string_view name_;
};

class Assigner final : public RefVisitor {
public:
    Assigner(std::string_view name, const Json& value, const RefResolver& resolver)
        : name_(name), value_(value), resolver_(resolver) {}

    void visit_object(std::string_view field, Handle<GameObject>& ref) override {
        // The value is read only for the matching field, so visiting the component's other
        // references cannot raise an error about it.
        if (field == name_) ref = object(read_ref_path(value_));
    }
    void visit_component(std::string_view field, Handle<Component>& ref, const RefType& type) override {
        if (field == name_) ref = component(read_ref_path(value_), type);
    }
    void visit_object_list(std::string_view field, std::vector<Handle<GameObject>>& refs) override {
        if (field != name_) return;
        // The JSON list replaces what the component held before; without the clear, the new
        // handles would be added behind the old ones.
        refs.clear();
        for_each_path([&](const std::string& path) { refs.push_back(object(path)); });
    }
    void visit_component_list(std::string_view field, std::vector<Handle<Component>>& refs,
                              const RefType& type) override {
        if (field != name_) return;
        refs.clear();
        for_each_path([&](const std::string& path) { refs.push_back(component(path, type)); });
    }

private:
    Handle<GameObject> object(const std::string& path) const {
        GameObject* o = resolver_.object_at(path);
        return o ? o->handle() : Handle<GameObject>();
    }
    Handle<Component> component(const std::string& path, const RefType& type) const {
        GameObject* o = resolver_.object_at(path);
        // A path that yields no object gives an empty handle, while an object lacking a fitting
        // component is an error.
        if (!o) return {};
        // The first accepted component in the object's order wins when several fit.
        for (std::size_t i = 0; i < o->component_count(); ++i)
            if (type.accepts(o->component(i))) return o->component(i).handle();
        throw FieldValueError("'" + path + "' has no " + resolver_.type_name(*type.type));
    }
    template <class Fn>
    void for_each_path(Fn fn) const {
        const auto paths = ListReader<decltype(&read_ref_path)>{&read_ref_path}(value_);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            try {
                fn(paths[i]);
            } catch (const FieldValueError& e) {
                // Rethrown with the entry's zero-based position, so a failure in the third path is
                // reported at "[2]".
                throw FieldValueError(e.what(), "[" + std::to_string(i) + "]");
            }
        }
    }

    std::string_view name_;
    const Json& value_;
    const RefResolver& resolver_;
};

}  // namespace

bool reports_ref(Component& c, std::string_view field) {
    NameFinder finder(field);
    c.visit_refs(finder);
    return finder.found;
}

// Does nothing, and raises no error, when the component reports no such field; reports_ref tells
// the two cases apart.
void assign_reported_ref(Component& c, std::string_view field, const Json& value,
                         const RefResolver& resolver) {
    Assigner assigner(field, value, resolver);
    c.visit_refs(assigner);
}

}  // namespace engine
