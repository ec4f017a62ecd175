/*
 * Turns numbers, patterns and list entries into the strings the screens print. The functions share
 * no state and don't call one another; a caller can fetch a pattern with text_entry and pass it on
 * to format_text.
 */
#include "lobby/lobby_format.hpp"

#include <cstdlib>

namespace chipstorm {

// A placeholder that isn't all digits, or whose number is past the list, is copied as it stands:
// "{0}/{1}" with the one argument "a" gives "a/{1}". Inserted arguments are not scanned again.
std::string format_text(std::string_view m_format, const std::vector<std::string>& m_args) {
    std::string out;
    out.reserve(m_format.size());
    for (std::size_t i = 0; i < m_format.size(); ++i) {
        if (m_format[i] == '{') {
            const auto close = m_format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const auto digits = m_format.substr(i + 1, close - i - 1);
                bool numeric = true;
                std::size_t index = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') numeric = false;
                    index = index * 10 + static_cast<std::size_t>(c - '0');
                }
                if (numeric && index < m_args.size()) {
                    out += m_args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += m_format[i];
    }
    return out;
}

const std::string& text_entry(const std::vector<std::string>& m_list, int m_index) {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::string none;
    return m_index >= 0 && m_index < static_cast<int>(m_list.size())
               ? m_list[static_cast<std::size_t>(m_index)]
               : none;
}

std::string format_n0(std::int64_t m_amount) {
    const bool negative = m_amount < 0;
    const auto size = static_cast<std::uint64_t>(m_amount);
    // Negating as unsigned keeps the lowest 64-bit value from overflowing.
    const std::string digits = std::to_string(negative ? 0 - size : size);
    std::string out;
    // Digits before the first full group: 1234567 has lead 1, so commas go before i = 1 and i = 4,
    // giving 1,234,567.
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + 3 - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string two_digits(std::int64_t m_value) {
    const std::int64_t v = m_value < 0 ? -m_value : m_value;
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

}  // namespace chipstorm
