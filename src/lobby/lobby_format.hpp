#pragma once
// Text helpers of the lobby's read-outs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chipstorm {

// Replaces "{0}", "{1}", ... with the arguments; other braces stay as they are.
std::string format_text(std::string_view m_format, const std::vector<std::string>& m_args);

// Entry m_index of a language list; empty when the list is shorter.
const std::string& text_entry(const std::vector<std::string>& m_list, int m_index);

// An amount with thousands separators: 1234567 -> "1,234,567".
std::string format_n0(std::int64_t m_amount);

// Two digits at least: 7 -> "07", 125 -> "125"; negatives read as their size.
std::string two_digits(std::int64_t m_value);

}  // namespace chipstorm
