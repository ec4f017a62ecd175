/*
 * Converts JSON values into bools, numbers, strings, vectors, colours and reference paths for
 * prefab fields. A value of the wrong shape or range throws FieldValueError, whose message quotes
 * the value and whose sub-place can point at one element. Vectors and numeric colours share
 * read_numbers, which guarantees its callers at least the minimum count, so they index the result
 * without checking again.
 */
#include "platform/prefab/field_value.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// A double outside float's range has no float value (the conversion is undefined).
bool fits_float(const Json& j) {
    // Compares as double, before any narrowing: 1e39 is refused, while 1e-60 passes and becomes 0.
    return std::abs(j.get<double>()) <= double(std::numeric_limits<float>::max());
}

// Takes the element's place as sub, so that the second entry of [1, "a"] is reported at "[1]".
float number_at(const Json& j, std::string sub) {
    if (!j.is_number()) throw FieldValueError("expected a number, got " + describe_json(j), std::move(sub));
    if (!fits_float(j)) throw FieldValueError("number out of range, got " + describe_json(j), std::move(sub));
    return j.get<float>();
}

// Numbers from [a, b, ...] (between min_n and max_n of them) or {"x": a, ...}.
std::vector<float> read_numbers(const Json& j, std::size_t min_n, std::size_t max_n, std::string_view what) {
    static constexpr const char* axes[] = {"x", "y", "z", "w"};
    std::vector<float> out;
    // A list of the wrong length skips both branches and ends at the general error below.
    if (j.is_array() && j.size() >= min_n && j.size() <= max_n) {
        for (std::size_t i = 0; i < j.size(); ++i)
            out.push_back(number_at(j[i], "[" + std::to_string(i) + "]"));
        return out;
    }
    if (j.is_object()) {
        // Unknown keys are looked for first, so {"x": 1, "Y": 2} complains about 'Y' and not about
        // a missing 'y'. Just the first max_n axes count, which makes "z" an unknown key for a
        // Vec2.
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (std::size_t i = 0; i < max_n; ++i) known = known || key == axes[i];
            if (!known) throw FieldValueError("unknown key '" + key + "' in " + std::string(what), "." + key);
        }
        // Goes by axis, not by the order of keys, so the result is always x first. Stopping at a
        // missing optional axis keeps each number at its axis's index.
        for (std::size_t i = 0; i < max_n; ++i) {
            if (j.contains(axes[i])) {
                out.push_back(number_at(j[axes[i]], std::string(".") + axes[i]));
            } else if (i < min_n) {
                throw FieldValueError(std::string(what) + " lacks '" + axes[i] + "'");
            } else {
                break;
            }
        }
        return out;
    }
    throw_expected(what, j);
}

}  // namespace

std::string describe_json(const Json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list";
    std::string text = j.dump();
    // Keeps 37 characters plus the three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

void throw_expected(std::string_view expected, const Json& got) {
    throw FieldValueError("expected " + std::string(expected) + ", got " + describe_json(got));
}

bool ValueReader<bool>::operator()(const Json& j) const {
    if (!j.is_boolean()) throw_expected("true or false", j);
    return j.get<bool>();
}

int ValueReader<int>::operator()(const Json& j) const {
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // Tested before v is used, because a huge unsigned value wraps in long long:
        // 18446744073709551615 would arrive as -1 and pass the range check.
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<int>::max())
            throw_expected("a whole number in range", j);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
        throw_expected("a whole number in range", j);
    }
    // 3.0 is a whole number too; 3.5 is not.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The bound on the size matters because casting a double outside int's range is undefined.
        if (std::floor(d) == d && std::abs(d) < 2147483647.0) return static_cast<int>(d);
    }
    throw_expected("a whole number", j);
}

float ValueReader<float>::operator()(const Json& j) const {
    if (!j.is_number()) throw_expected("a number", j);
    if (!fits_float(j)) throw_expected("a number in range", j);
    return j.get<float>();
}

std::string ValueReader<std::string>::operator()(const Json& j) const {
    if (!j.is_string()) throw_expected("a string", j);
    return j.get<std::string>();
}

Vec2 ValueReader<Vec2>::operator()(const Json& j) const {
    const auto n = read_numbers(j, 2, 2, "[x, y]");
    return {n[0], n[1]};
}

Vec3 ValueReader<Vec3>::operator()(const Json& j) const {
    const auto n = read_numbers(j, 2, 3, "[x, y, z]");
    return {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

Color ValueReader<Color>::operator()(const Json& j) const {
    if (j.is_string()) {
        if (auto c = Color::parse(j.get_ref<const std::string&>())) return *c;
        throw_expected("a colour (\"#rrggbb\", \"#rrggbbaa\" or a name)", j);
    }
    // Needed because read_numbers would also take an object with x, y and z keys, which is no
    // colour.
    if (!j.is_array()) throw_expected("a colour (\"#rrggbb\" or [r, g, b, a])", j);
    const auto n = read_numbers(j, 3, 4, "[r, g, b, a]");
    // A missing alpha means opaque.
    return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

std::string read_ref_path(const Json& j) {
    // Null and "" both become the empty path, which resolves to an empty handle.
    if (j.is_null()) return {};
    if (!j.is_string()) throw_expected("a path from the prefab root (or null)", j);
    return j.get<std::string>();
}

}  // namespace engine
