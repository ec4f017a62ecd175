#pragma once
// Lets code that copies or loads objects re-point the handles a component holds.
// A component's visit_refs passes each handle field by name:
//   void visit_refs(engine::RefVisitor& v) override { v("target", target_); v("waypoints", points_); }
// Scene::instantiate re-links handles that point inside the copied subtree to the
// copies; the prefab loader resolves handles written as paths.

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace engine {

class GameObject;

// The component type a handle field expects.
struct RefType {
    const std::type_info* type = nullptr;
    bool (*accepts)(const Component&) = nullptr;

    template <class T>
    static RefType of() {
        if constexpr (std::is_same_v<T, Component>) {
            return {&typeid(T), [](const Component&) { return true; }};
        } else {
            return {&typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        }
    }
};

class RefVisitor {
public:
    virtual ~RefVisitor() = default;

    virtual void visit_object(std::string_view field, Handle<GameObject>& ref) = 0;
    // ref is re-cast to the field's type afterwards; a target of another type reads as none.
    virtual void visit_component(std::string_view field, Handle<Component>& ref, const RefType& type) = 0;
    // Lists default to one visit per element; loaders override them to resize.
    virtual void visit_object_list(std::string_view field, std::vector<Handle<GameObject>>& refs) {
        for (auto& r : refs) visit_object(field, r);
    }
    virtual void visit_component_list(std::string_view field, std::vector<Handle<Component>>& refs,
                                      const RefType& type) {
        for (auto& r : refs) visit_component(field, r, type);
    }

    template <class T>
    void operator()(std::string_view field, Handle<T>& ref) {
        if constexpr (std::is_same_v<T, GameObject>) {
            visit_object(field, ref);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "handles point at objects or components");
            Handle<Component> erased = ref;
            visit_component(field, erased, RefType::of<T>());
            ref = erased.template cast<T>();
        }
    }

    template <class T>
    void operator()(std::string_view field, std::vector<Handle<T>>& refs) {
        if constexpr (std::is_same_v<T, GameObject>) {
            visit_object_list(field, refs);
        } else {
            std::vector<Handle<Component>> erased(refs.begin(), refs.end());
            visit_component_list(field, erased, RefType::of<T>());
            refs.clear();
            for (auto& r : erased) refs.push_back(r.template cast<T>());
        }
    }
};

}  // namespace engine
