#pragma once
// Field-by-name reading and writing for the game's plain records. Each record
// lists its fields once, in declaration order, through a visitor; writing keeps
// that order, reading leaves a field that the text lacks (or holds null) at its
// default.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/json.hpp"

namespace chipstorm::json_fields {

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

// Numbers are read only when the target holds them exactly: a fraction, or a value beyond the
// target's range, is a wrong-typed field (the plain conversion would be undefined behaviour).
template <class T>
void read_value(const engine::Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() > static_cast<unsigned long long>(L::max()))
                throw std::out_of_range("number out of range: " + j.dump());
            out = static_cast<T>(j.get<unsigned long long>());
        } else if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            if (v < static_cast<long long>(L::min()) || v > static_cast<long long>(L::max()))
                throw std::out_of_range("number out of range: " + j.dump());
            out = static_cast<T>(v);
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            if (!(std::trunc(d) == d && d >= static_cast<double>(L::min()) &&
                  d <= static_cast<double>(L::max())))
                throw std::out_of_range("expected a whole number in range, got " + j.dump());
            out = static_cast<T>(d);
        } else {
            throw std::invalid_argument(std::string("expected a number, found ") + j.type_name());
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            throw std::invalid_argument(std::string("expected a number, found ") + j.type_name());
        const double d = j.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw std::out_of_range("number out of range: " + j.dump());
        out = static_cast<T>(d);
    } else if constexpr (is_vector<T>::value) {
        if (!j.is_array())
            throw std::invalid_argument(std::string("expected a list, found ") + j.type_name());
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type v{};
            try {
                read_value(j[i], v);
            } catch (const std::exception& e) {
                throw std::invalid_argument("[" + std::to_string(i) + "]: " + e.what());
            }
            list.push_back(std::move(v));
        }
        out = std::move(list);
    } else {
        j.get_to(out);
    }
}

template <class R, class Visit>
void write(engine::Json& j, const R& r, Visit visit) {
    j = engine::Json::object();
    visit(r, [&](const char* name, const auto& value) { j[name] = value; });
}

template <class R, class Visit>
void read(const engine::Json& j, R& r, Visit visit) {
    if (!j.is_object())
        throw std::invalid_argument(std::string("expected an object, found ") + j.type_name());
    visit(r, [&](const char* name, auto& value) {
        const auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        try {
            read_value(*it, value);
        } catch (const std::exception& e) {
            // Name the path down to the bad field.
            throw std::invalid_argument(std::string(name) + ": " + e.what());
        }
    });
}

}  // namespace chipstorm::json_fields

// Defines to_json and from_json for Type from one field list, written with f("name", r.name).
#define CHIPSTORM_JSON_FIELDS(Type, ...)                                  \
    namespace {                                                           \
    constexpr auto Type##_fields = [](auto& r, auto&& f) { __VA_ARGS__ }; \
    }                                                                     \
    void to_json(engine::Json& j, const Type& r) {                        \
        json_fields::write(j, r, Type##_fields);                          \
    }                                                                     \
    void from_json(const engine::Json& j, Type& r) {                      \
        json_fields::read(j, r, Type##_fields);                           \
    }
