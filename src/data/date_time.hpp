#pragma once
// Local wall-clock times as the record keeps them: "yyyy/MM/dd HH:mm:ss" with
// plain ASCII digits. A DateTime is seconds on the local calendar (no time
// zone attached); the network clock supplies it already in local time.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <date/date.h>

namespace chipstorm {

using DateTime = date::local_seconds;

// 0001/01/01 00:00:00, what a text that is no time at all reads as.
DateTime earliest_date_time();

DateTime make_date_time(int m_year, unsigned m_month, unsigned m_day, int m_hour = 0, int m_minute = 0,
                        int m_second = 0);

std::string format_date_time(DateTime m_time);

// Exactly "yyyy/MM/dd HH:mm:ss" naming a real calendar time, else nothing.
std::optional<DateTime> parse_exact_date_time(std::string_view m_text);

// Common date-time texts: ISO 8601 (with "T" or a space, optional fraction and
// zone suffix, which is ignored), slashed or dashed dates with or without a
// time, US month-first dates with an optional AM/PM.
std::optional<DateTime> parse_lenient_date_time(std::string_view m_text);

// A cheap shape check before a text reaches the date parser: every ':', '.', '+' and '-' sits
// between digits, and a zone offset is a real one (at most +-14:59). The parser reads undefined
// values on texts such as "5/5/2024 3:5:" and overflows on "-?3:00".
bool well_formed_time_text(std::string_view m_text);

}  // namespace chipstorm
