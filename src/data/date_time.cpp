/*
 * Turns a DateTime into the record's text and reads texts back by two routes. The strict route
 * checks length, separators, digits and calendar, in that order, before it builds a value. The
 * lenient route trims the text, passes it through well_formed_time_text, then tries a fixed list
 * of formats and takes the first that leaves nothing but a fraction or a zone. The digit helpers
 * index without bounds checks and rely on their callers for that.
 */
#include "data/date_time.hpp"

#include <cctype>
#include <cstdio>
#include <locale>
#include <sstream>

namespace chipstorm {
namespace {

bool digits_at(std::string_view s, std::size_t from, std::size_t n) {
    for (std::size_t i = from; i < from + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

int number_at(std::string_view s, std::size_t from, std::size_t n) {
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True when what is left after a parse is only a fraction of a second and a zone suffix.
bool only_suffix_left(std::istream& in) {
    // Reading up to a NUL takes in newlines too, so further lines count as leftovers.
    std::string rest;
    std::getline(in, rest, '\0');
    std::size_t i = 0;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i]))) ++i;
    }
    std::string_view zone = trim(std::string_view(rest).substr(i));
    if (zone.empty() || zone == "Z") return true;
    // Six characters fit a full offset such as +09:00.
    if ((zone[0] == '+' || zone[0] == '-') && zone.size() <= 6) {
        for (char c : zone.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != ':') return false;
        }
        return true;
    }
    return false;
}

bool is_digit(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

}  // namespace

bool well_formed_time_text(std::string_view m_text) {
    const std::string_view s = trim(m_text);
    if (s.size() > 64) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':' && !(i > 0 && is_digit(s, i - 1) && is_digit(s, i + 1))) return false;
        // Only the character after the sign has to be a digit, so a space may precede a zone, as
        // in "10:00:00 +09:00".
        if ((c == '.' || c == '+' || c == '-') && !is_digit(s, i + 1)) return false;
    }
    // A zone offset follows the time: hh, hhmm or hh:mm.
    const auto time_at = s.find(':');
    if (time_at == std::string_view::npos) return true;
    // Searching from the first colon keeps the dashes of a date such as 2024-05-06 from being
    // taken for a zone sign.
    const auto sign = s.find_first_of("+-", time_at);
    if (sign == std::string_view::npos) return true;
    std::string zone;
    for (char c : s.substr(sign + 1)) {
        if (c != ':') zone += c;
    }
    if ((zone.size() != 2 && zone.size() != 4) || !digits_at(zone, 0, zone.size())) return false;
    const int hours = number_at(zone, 0, 2), minutes = zone.size() == 4 ? number_at(zone, 2, 2) : 0;
    return hours <= 14 && minutes <= 59;
}

DateTime earliest_date_time() {
    return make_date_time(1, 1, 1);
}

// Does no range checks; the time parts are added as durations, so hour 24 gives midnight of the
// next day.
DateTime make_date_time(int m_year, unsigned m_month, unsigned m_day, int m_hour, int m_minute,
                        int m_second) {
    const auto day = date::local_days{date::year{m_year} / date::month{m_month} / date::day{m_day}};
    return day + std::chrono::hours{m_hour} + std::chrono::minutes{m_minute} + std::chrono::seconds{m_second};
}

std::string format_date_time(DateTime m_time) {
    // Rounds down before 1970 as well: one second before the epoch is day -1 with 86399 seconds
    // left, printed as 1969/12/31 23:59:59. Truncation would give a negative time of day.
    const auto day = date::floor<date::days>(m_time);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<std::chrono::seconds> hms{m_time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

std::optional<DateTime> parse_exact_date_time(std::string_view s) {
    // The length test comes first, since the fixed positions are read without bounds checks.
    if (s.size() != 19 || s[4] != '/' || s[7] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    if (!digits_at(s, 0, 4) || !digits_at(s, 5, 2) || !digits_at(s, 8, 2) || !digits_at(s, 11, 2) ||
        !digits_at(s, 14, 2) || !digits_at(s, 17, 2)) {
        return std::nullopt;
    }
    const date::year_month_day ymd{date::year{number_at(s, 0, 4)}, date::month(number_at(s, 5, 2)),
                                   date::day(number_at(s, 8, 2))};
    const int h = number_at(s, 11, 2), m = number_at(s, 14, 2), sec = number_at(s, 17, 2);
    // ok() refuses days such as 2023/02/29. Year 0 needs its own test: the calendar accepts it,
    // but it lies before earliest_date_time.
    if (!ymd.ok() || number_at(s, 0, 4) == 0 || h > 23 || m > 59 || sec > 59) return std::nullopt;
    return make_date_time(number_at(s, 0, 4), number_at(s, 5, 2), number_at(s, 8, 2), h, m, sec);
}

std::optional<DateTime> parse_lenient_date_time(std::string_view m_text) {
    // A short format cannot win on a longer text: %Y-%m-%d on "2024-05-06 10:30" leaves " 10:30",
    // which only_suffix_left rejects, so the entry with %H:%M gives the value.
    static const char* const formats[] = {
        "%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y/%m/%d %H:%M:%S", "%Y/%m/%dT%H:%M:%S",
        "%Y-%m-%dT%H:%M",    "%Y-%m-%d %H:%M",    "%Y/%m/%d %H:%M",    "%m/%d/%Y %I:%M:%S %p",
        "%m/%d/%Y %H:%M:%S", "%m/%d/%Y %I:%M %p", "%m/%d/%Y %H:%M",    "%Y-%m-%d",
        "%Y/%m/%d",          "%m/%d/%Y",          "%Y.%m.%d %H:%M:%S", "%Y.%m.%d"};
    const std::string text(trim(m_text));
    if (text.empty() || !well_formed_time_text(text)) return std::nullopt;
    for (const char* format : formats) {
        // Each format gets a fresh stream, because a failed attempt has already consumed text and
        // set the fail bit.
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        DateTime value{};
        in >> date::parse(format, value);
        if (!in.fail() && only_suffix_left(in)) return value;
    }
    return std::nullopt;
}

}  // namespace chipstorm
