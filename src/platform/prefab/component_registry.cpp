/*
 * Keeps the registered component types in registration order and searches them linearly, by name
 * or by C++ type. An entry starts in slot with no factory; the header's add then fills that in and
 * hands out a builder for the rest.
 */
#include "platform/prefab/component_registry.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

// A type registered under several names gives the earliest one.
std::string ComponentRegistry::name_of(const std::type_info& type) const {
    for (const auto& t : types_)
        if (t->type == std::type_index(type)) return t->name;
    int status = 0;
    // The demangler's buffer comes from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(types_.size());
    for (const auto& t : types_) out.push_back(t->name);
    return out;
}

ComponentType& ComponentRegistry::slot(std::string name, const std::type_info& type) {
    for (auto& t : types_) {
        // Overwriting in place keeps the entry's address, so pointers from find stay valid but see
        // the fresh contents.
        if (t->name == name) {
            *t = ComponentType{std::move(name), std::type_index(type), {}, {}};
            return *t;
        }
    }
    types_.push_back(
        std::make_unique<ComponentType>(ComponentType{std::move(name), std::type_index(type), {}, {}}));
    return *types_.back();
}

}  // namespace engine
