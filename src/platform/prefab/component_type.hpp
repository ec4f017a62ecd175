#pragma once
// One registered component type: its name in prefab files, how to make one and
// the fields a prefab may set. ComponentTypeBuilder adds the fields:
//   registry.add<Mover>("Mover")
//       .field("speed", &Mover::speed)                      // public member
//       .field("color", &SpriteRenderer::set_color)         // setter, for private state
//       .field("kind", &Mover::kind, EnumNames<Kind>{...})  // enum by name
//       .field<Vec2>("size", [](Mover& m, Vec2 v) { ... }); // anything else
// Handle<T> and vector<Handle<T>> fields read paths from the prefab root.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/prefab/field_binding.hpp"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldBinding> fields;

    [[nodiscard]] const FieldBinding* field(std::string_view field_name) const {
        for (const auto& f : fields)
            if (f.name == field_name) return &f;
        return nullptr;
    }
};

// Stands in for a reader where the field type needs none (references).
struct NoReader {};

template <class V>
struct DefaultReaderFor {
    using type = ValueReader<V>;
};
template <class V>
requires(is_handle_v<V> || is_handle_list_v<V>) struct DefaultReaderFor<V> {
    using type = NoReader;
};
template <class V>
using DefaultReader = typename DefaultReaderFor<V>::type;

// A reader for V from r: r itself, or r applied to each element when V is a
// list of what r reads (so one EnumNames serves a field and a list of it).
template <class V, class R>
auto adapt_reader(R r) {
    if constexpr (std::is_same_v<R, NoReader> || std::is_invocable_r_v<V, const R&, const Json&>) {
        return r;
    } else {
        return ListReader<R>{std::move(r)};
    }
}

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    // A data member of T or of one of its bases.
    template <class V, class C, class R = DefaultReader<V>>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<V>) ComponentTypeBuilder& field(std::string name,
                                                                                            V C::*member,
                                                                                            R reader = R{}) {
        return bind<V>(std::move(name), adapt_reader<V>(std::move(reader)),
                       [member](T& t, V&& v) { t.*member = std::move(v); });
    }

    // A one-argument setter of T or of one of its bases.
    template <class C, class A, class R = DefaultReader<std::decay_t<A>>>
    requires std::is_base_of_v<C, T> ComponentTypeBuilder& field(std::string name, void (C::*setter)(A),
                                                                 R reader = R{}) {
        using V = std::decay_t<A>;
        return bind<V>(std::move(name), adapt_reader<V>(std::move(reader)),
                       [setter](T& t, V&& v) { (t.*setter)(std::move(v)); });
    }

    // Any callable fn(T&, V), for setters with more arguments or derived values.
    template <class V, class Fn, class R = DefaultReader<V>>
    requires std::is_invocable_v<Fn, T&, V> ComponentTypeBuilder& field(std::string name, Fn fn,
                                                                        R reader = R{}) {
        return bind<V>(std::move(name), adapt_reader<V>(std::move(reader)),
                       [fn = std::move(fn)](T& t, V&& v) { fn(t, std::move(v)); });
    }

private:
    template <class V, class R, class Assign>
    ComponentTypeBuilder& bind(std::string name, R reader, Assign assign) {
        FieldApply apply = make_field_apply<T, V>(std::move(reader), std::move(assign));
        for (auto& f : type_->fields) {
            if (f.name == name) {
                f.apply = std::move(apply);
                return *this;
            }
        }
        type_->fields.push_back({std::move(name), std::move(apply)});
        return *this;
    }

    ComponentType* type_;  // owned by the registry, which outlives every builder
};

}  // namespace engine
