#pragma once
// The component types prefab files may name. There is no global instance: the
// app makes one registry at start-up, fills it with explicit calls
// (register_engine_components, then the game's own) and hands it to its
// PrefabLibrary, so nothing depends on static initialisation order.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/prefab/component_type.hpp"

namespace engine {

class ComponentRegistry {
public:
    // Registers T (default-constructed) under name; a second add of the same name
    // starts that type afresh, so the game may replace an engine registration.
    template <class T>
    ComponentTypeBuilder<T> add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        return add<T>(std::move(name), [] { return std::make_unique<T>(); });
    }
    template <class T, class Factory>
    ComponentTypeBuilder<T> add(std::string name, Factory factory) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& t = slot(std::move(name), typeid(T));
        t.create = [factory = std::move(factory)]() -> std::unique_ptr<Component> { return factory(); };
        return ComponentTypeBuilder<T>(t);
    }

    [[nodiscard]] const ComponentType* find(std::string_view name) const;
    // The registered name of a type, or its C++ name when it has none.
    [[nodiscard]] std::string name_of(const std::type_info& type) const;
    [[nodiscard]] std::vector<std::string> names() const;

private:
    ComponentType& slot(std::string name, const std::type_info& type);

    std::vector<std::unique_ptr<ComponentType>> types_;  // stable addresses for builders
};

}  // namespace engine
