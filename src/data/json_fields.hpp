#pragma once
// Field-by-name reading and writing for the game's plain records. Each record
// lists its fields once, in declaration order, through a visitor; writing keeps
// that order, reading leaves a field that the text lacks (or holds null) at its
// default.

#include <stdexcept>
#include <string>

#include "platform/base/json.hpp"

namespace chipstorm::json_fields {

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
            it->get_to(value);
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
