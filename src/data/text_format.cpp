/*
 * Fills placeholders such as {0} or {1:N0} in a text with typed arguments. format_text finds each
 * placeholder and hands the part after the colon to TextArg::format, which picks a conversion from
 * the held type and the spec letter. The number helpers build on std::to_chars, so output does not
 * depend on the locale: the decimal mark is a point and the group mark a comma.
 */
#include "data/text_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace chipstorm {

namespace {

std::string with_separators(std::string m_digits) {
    // m_digits: optional '-', integer digits, optional fraction.
    const std::size_t start = (!m_digits.empty() && m_digits[0] == '-') ? 1 : 0;
    std::size_t end = m_digits.find('.');
    if (end == std::string::npos) end = m_digits.size();
    // Built afresh rather than by insert(), which GCC 12 warns about (-Wrestrict) when inlined.
    std::string out = m_digits.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 that is before
        // the 2 and the 5, giving 1,234,567. The i > start test keeps 123456 from beginning with a
        // comma.
        if (i > start && (end - i) % 3 == 0) out += ',';
        out += m_digits[i];
    }
    return out + m_digits.substr(end);
}

std::string fixed(double m_value, int m_decimals) {
    char buf[64];
    // Rounds the exact binary value; an exact half goes to the even digit.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m_value, std::chars_format::fixed, m_decimals);
    // A result that does not fit the buffer becomes an empty string, as 1e70 with two decimals
    // would.
    return ec == std::errc{} ? std::string(buf, end) : std::string{};
}

// Writes the fewest digits that read back to the same value. The narrowing matters: 0.1f prints as
// 0.1, but its widened double would print as 0.10000000149011612.
std::string shortest(double m_value, bool m_is_float) {
    char buf[64];
    auto result = m_is_float ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(m_value))
                             : std::to_chars(buf, buf + sizeof buf, m_value);
    return result.ec == std::errc{} ? std::string(buf, result.ptr) : std::string{};
}

// Reads the number after the spec letter: F1 gives 1, while a bare F, or anything other than a
// whole number after the letter, gives the default.
int spec_digits(std::string_view m_spec, int m_default) {
    if (m_spec.size() < 2) return m_default;
    int n = 0;
    auto [ptr, ec] = std::from_chars(m_spec.data() + 1, m_spec.data() + m_spec.size(), n);
    return (ec == std::errc{} && ptr == m_spec.data() + m_spec.size()) ? n : m_default;
}

}  // namespace

std::string TextArg::format(std::string_view m_spec) const {
    const char kind = m_spec.empty() ? '\0' : static_cast<char>(m_spec[0] & ~0x20);  // upper case
    // A string argument is returned as it is, whatever the spec says.
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) {
        switch (kind) {
            case 'D': {
                std::string digits = std::to_string(std::llabs(*whole));
                const int width = spec_digits(m_spec, 0);
                // The width counts digits and not the sign, so with D3 the value 7 becomes 007 and
                // -7 becomes -007.
                if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
                return (*whole < 0 ? "-" : "") + digits;
            }
            case 'F':
                return fixed(static_cast<double>(*whole), spec_digits(m_spec, 2));
            case 'N':
                return with_separators(fixed(static_cast<double>(*whole), spec_digits(m_spec, 2)));
            default:
                return std::to_string(*whole);
        }
    }
    const bool is_float = std::holds_alternative<float>(value_);
    const double real = is_float ? static_cast<double>(std::get<float>(value_)) : std::get<double>(value_);
    switch (kind) {
        case 'F':
            return fixed(real, spec_digits(m_spec, 2));
        case 'N':
            return with_separators(fixed(real, spec_digits(m_spec, 2)));
        case 'D':
            // Drops the fraction toward zero, so 3.9 gives 3 and -3.9 gives -3.
            return std::to_string(static_cast<long long>(real));
        default:
            return shortest(real, is_float);
    }
}

// One pass from left to right. With "{0:N0} won" and 12500, the inner part is 0:N0, the index 0
// and the spec N0, giving "12,500 won". Inserted text is not scanned again, so braces inside an
// argument stay as they are.
std::string format_text(std::string_view m_format, const std::vector<TextArg>& m_args) {
    std::string out;
    out.reserve(m_format.size() + 16);
    for (std::size_t i = 0; i < m_format.size(); ++i) {
        const char c = m_format[i];
        // Tested before placeholders so that a doubled brace is an escape: {{0}} comes out as {0}.
        if ((c == '{' || c == '}') && i + 1 < m_format.size() && m_format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const auto close = m_format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const auto inner = m_format.substr(i + 1, close - i - 1);
        const auto colon = inner.find(':');
        const auto number = inner.substr(0, colon);
        std::size_t index = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // A bad or out-of-range index is no error: the brace is copied and scanning goes on with
        // the next character, so {9} with two arguments appears unchanged.
        if (number.empty() || ec != std::errc{} || ptr != number.data() + number.size() ||
            index >= m_args.size()) {
            out += c;
            continue;
        }
        out += m_args[index].format(colon == std::string_view::npos ? std::string_view{}
                                                                    : inner.substr(colon + 1));
        // Lands on the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

const std::string& text_entry(const std::vector<std::string>& m_list, int m_index) {
    // Static so that the returned reference stays valid. In the other case it points into m_list
    // and lasts no longer than that entry.
    static const std::string empty;
    return (m_index >= 0 && static_cast<std::size_t>(m_index) < m_list.size()) ? m_list[m_index] : empty;
}

std::string format_n0(std::int64_t m_amount) {
    // Works from the integer's own digits; a detour through double would lose exactness above
    // 2^53.
    return with_separators(std::to_string(m_amount));
}

std::string two_digits(std::int64_t m_value) {
    // The sign is dropped, and longer numbers are kept whole: 5 gives 05, 123 gives 123.
    std::string digits = std::to_string(std::llabs(m_value));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

std::string convert_sec_record(float m_sec) {
    // Fractions of a second are cut, not rounded: 125.9 gives 02:05. Minutes do not roll over into
    // hours, so 3725 gives 62:05.
    const auto total = static_cast<std::int64_t>(m_sec);
    return two_digits(total / 60) + ":" + two_digits(total % 60);
}

double Round2nd(double m_value) {
    // Under the default rounding mode an exact half goes to the even neighbour: 0.125 becomes
    // 12.5, then 12, then 0.12.
    return std::nearbyint(m_value * 100.0) / 100.0;
}

}  // namespace chipstorm
