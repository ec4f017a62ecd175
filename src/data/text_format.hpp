#pragma once
// Formatting of the game's texts: numbered placeholders with the standard
// numeric format specifiers the texts use ("{0}", "{1:D2}", "{0:F1}",
// "{0:N0}"), and the small read-out helpers shared by the lobby and the battle.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace chipstorm {

class TextArg {
public:
    TextArg(int m_value) : value_(static_cast<std::int64_t>(m_value)) {}
    TextArg(long m_value) : value_(static_cast<std::int64_t>(m_value)) {}
    TextArg(long long m_value) : value_(static_cast<std::int64_t>(m_value)) {}
    TextArg(float m_value) : value_(m_value) {}
    TextArg(double m_value) : value_(m_value) {}
    TextArg(std::string m_value) : value_(std::move(m_value)) {}
    TextArg(std::string_view m_value) : value_(std::string(m_value)) {}
    TextArg(const char* m_value) : value_(std::string(m_value)) {}

    // The value written with a format specifier ("" for the default form).
    [[nodiscard]] std::string format(std::string_view m_spec) const;

private:
    std::variant<std::int64_t, float, double, std::string> value_;
};

// Replaces "{n}" and "{n:format}" with argument n ("D2" zero-padded integer, "Fk"
// fixed with k decimals, "N0"/"Nk" thousands separators). "{{" and "}}" are
// literal braces; a placeholder without an argument, or any other brace, stays
// as written so a broken text shows rather than vanishes.
std::string format_text(std::string_view m_format, const std::vector<TextArg>& m_args);

// Entry m_index of a language list; empty when the list is shorter.
const std::string& text_entry(const std::vector<std::string>& m_list, int m_index);

// 1234567 -> "1,234,567".
std::string format_n0(std::int64_t m_amount);

// Two digits at least: 7 -> "07", 125 -> "125"; negatives read as their size.
std::string two_digits(std::int64_t m_value);

// Seconds as whole minutes and whole seconds, each at least two digits: 75 -> "01:15".
std::string convert_sec_record(float m_sec);

// Rounded to two decimals, halves to the even neighbour.
double Round2nd(double m_value);

}  // namespace chipstorm
