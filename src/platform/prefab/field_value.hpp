#pragma once
// Readers that turn a JSON value into a field's type. Each reader is a callable
// V(const Json&) that throws FieldValueError on a value of the wrong shape;
// ValueReader<V> is the default for V, EnumNames<E> reads enums by name.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/json.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace engine {

// sub is appended to the field's place in the file ("[2]" for a list element).
class FieldValueError : public std::runtime_error {
public:
    explicit FieldValueError(const std::string& what, std::string sub = {})
        : std::runtime_error(what), sub_(std::move(sub)) {}
    [[nodiscard]] const std::string& sub() const { return sub_; }

private:
    std::string sub_;
};

// A short quote of a JSON value for messages: "fast" with quotes, 3, true, an object.
std::string describe_json(const Json& j);
[[noreturn]] void throw_expected(std::string_view expected, const Json& got);

template <class V>
struct ValueReader;

template <>
struct ValueReader<bool> {
    bool operator()(const Json& j) const;
};
template <>
struct ValueReader<int> {
    int operator()(const Json& j) const;
};
template <>
struct ValueReader<float> {
    float operator()(const Json& j) const;
};
template <>
struct ValueReader<std::string> {
    std::string operator()(const Json& j) const;
};
// [x, y] or {"x": .., "y": ..}.
template <>
struct ValueReader<Vec2> {
    Vec2 operator()(const Json& j) const;
};
// [x, y, z], [x, y] (z = 0) or {"x": .., "y": .., "z": ..}.
template <>
struct ValueReader<Vec3> {
    Vec3 operator()(const Json& j) const;
};
// "#rrggbb", "#rrggbbaa", a colour name, or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct ValueReader<Color> {
    Color operator()(const Json& j) const;
};

// Applies an element reader to every item of a JSON array.
template <class R>
struct ListReader {
    R element;
    auto operator()(const Json& j) const {
        using E = std::decay_t<decltype(element(j))>;
        if (!j.is_array()) throw_expected("a list", j);
        std::vector<E> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(element(j[i]));
            } catch (const FieldValueError& e) {
                throw FieldValueError(e.what(), "[" + std::to_string(i) + "]" + e.sub());
            }
        }
        return out;
    }
};

template <class V>
struct ValueReader<std::vector<V>> : ListReader<ValueReader<V>> {};

// Enum values by name: EnumNames<BodyType>{{"static", BodyType::static_body}, ...}.
template <class E>
class EnumNames {
public:
    EnumNames(std::initializer_list<std::pair<std::string_view, E>> names) : names_(names) {}

    E operator()(const Json& j) const {
        if (j.is_string()) {
            const auto& text = j.template get_ref<const std::string&>();
            for (const auto& [name, value] : names_)
                if (name == text) return value;
        }
        std::string expected = "one of";
        for (std::size_t i = 0; i < names_.size(); ++i)
            expected += std::string(i ? ", '" : " '") + std::string(names_[i].first) + "'";
        throw_expected(expected, j);
    }

private:
    std::vector<std::pair<std::string_view, E>> names_;
};

// A reference is written as a path from the prefab root; "" or null is none.
std::string read_ref_path(const Json& j);

template <class V>
struct HandleTarget {
    using type = void;
};
template <class X>
struct HandleTarget<Handle<X>> {
    using type = X;
};
template <class V>
inline constexpr bool is_handle_v = !std::is_void_v<typename HandleTarget<V>::type>;

template <class V>
struct IsHandleList : std::false_type {};
template <class X>
struct IsHandleList<std::vector<Handle<X>>> : std::true_type {};
template <class V>
inline constexpr bool is_handle_list_v = IsHandleList<V>::value;

}  // namespace engine
