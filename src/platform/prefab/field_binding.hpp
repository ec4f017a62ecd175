#pragma once
// How a registered field writes a JSON value into a component. Plain values are
// written at once; references are collected by the FieldSink and resolved by a
// RefResolver once the whole prefab tree exists.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/base/json.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/prefab/field_value.hpp"

namespace engine {

// Turns reference paths into objects of one prefab instance.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // nullptr for an empty path; throws FieldValueError when the path leads nowhere.
    [[nodiscard]] virtual GameObject* object_at(const std::string& path) const = 0;
    // The registered name of a component type, for messages.
    [[nodiscard]] virtual std::string type_name(const std::type_info& type) const = 0;

    template <class X>
    [[nodiscard]] Handle<X> resolve(const std::string& path) const {
        GameObject* o = object_at(path);
        if (!o) return {};
        if constexpr (std::is_same_v<X, GameObject>) {
            return o->handle();
        } else {
            X* c = o->get_component<X>();
            if (!c) throw FieldValueError("'" + path + "' has no " + type_name(typeid(X)));
            return c->template handle_as<X>();
        }
    }
};

class FieldSink {
public:
    using Deferred = std::function<void(const RefResolver&)>;
    virtual ~FieldSink() = default;
    // Runs fn after the tree is built; errors it throws are reported at the current field.
    virtual void defer(Deferred fn) = 0;
};

using FieldApply = std::function<void(Component& target, const Json& value, FieldSink& sink)>;

struct FieldBinding {
    std::string name;
    FieldApply apply;
};

// A binding for a field of type V on component T; assign(T&, V&&) stores the value.
template <class T, class V, class Reader, class Assign>
FieldApply make_field_apply(Reader reader, Assign assign) {
    if constexpr (is_handle_v<V>) {
        using X = typename HandleTarget<V>::type;
        return [assign](Component& c, const Json& j, FieldSink& sink) {
            T& target = static_cast<T&>(c);
            sink.defer([&target, assign, path = read_ref_path(j)](const RefResolver& r) {
                assign(target, r.template resolve<X>(path));
            });
        };
    } else if constexpr (is_handle_list_v<V>) {
        using X = typename HandleTarget<typename V::value_type>::type;
        return [assign](Component& c, const Json& j, FieldSink& sink) {
            T& target = static_cast<T&>(c);
            auto paths = ListReader<decltype(&read_ref_path)>{&read_ref_path}(j);
            sink.defer([&target, assign, paths = std::move(paths)](const RefResolver& r) {
                V refs;
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    try {
                        refs.push_back(r.template resolve<X>(paths[i]));
                    } catch (const FieldValueError& e) {
                        throw FieldValueError(e.what(), "[" + std::to_string(i) + "]");
                    }
                }
                assign(target, std::move(refs));
            });
        };
    } else {
        return [reader, assign](Component& c, const Json& j, FieldSink&) {
            assign(static_cast<T&>(c), V(reader(j)));
        };
    }
}

}  // namespace engine
