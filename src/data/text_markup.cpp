/*
 * Checks one text cell at a time: which numbered placeholders it uses, whether its tags nest, and
 * whether it holds words at all. The functions keep no state between calls and read only the view
 * they are given. read_placeholders gathers a bit set that describe can turn back into readable
 * form, while tag_fault returns its finding as a message instead of throwing.
 */
#include "data/text_markup.hpp"

#include <vector>

namespace chipstorm::text_markup {
namespace {

// Empty input gives false, so "{}" is not taken for a placeholder and std::stoi never receives an
// empty string.
bool all_digits(std::string_view m_text) {
    if (m_text.empty()) return false;
    for (char c : m_text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string_view trim(std::string_view m_text) {
    const auto first = m_text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = m_text.find_last_not_of(" \t\r\n");
    return m_text.substr(first, last - first + 1);
}

std::string quoted(std::string_view m_text) {
    return "\"" + std::string(m_text) + "\"";
}

}  // namespace

Placeholders read_placeholders(std::string_view m_text) {
    Placeholders out;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c != '{' && c != '}') continue;
        // A '}' met here was not consumed by a valid placeholder, so it is stray without any
        // search.
        const auto close = c == '{' ? m_text.find('}', i + 1) : std::string_view::npos;
        // The formatter only replaces "{digits}"; anything else is printed as typed.
        if (close != std::string_view::npos && close - i - 1 <= 2 &&
            all_digits(m_text.substr(i + 1, close - i - 1))) {
            // Two digits at most, so the conversion cannot overflow. "{31}" sets the top bit;
            // "{32}" counts as stray, since shifting a 32-bit set that far is undefined.
            const int n = std::stoi(std::string(m_text.substr(i + 1, close - i - 1)));
            if (n < 32) {
                out.set |= PlaceholderSet{1} << n;
                i = close;
                continue;
            }
        }
        if (out.stray.empty()) {
            // Only the first stray is kept: "{name}" is recorded whole, a brace with no partner as
            // the single character.
            out.stray = close == std::string_view::npos ? std::string(1, c)
                                                        : std::string(m_text.substr(i, close - i + 1));
        }
    }
    return out;
}

std::string describe(PlaceholderSet m_set) {
    std::string out;
    for (int n = 0; n < 32; ++n) {
        if (!(m_set & (PlaceholderSet{1} << n))) continue;
        if (!out.empty()) out += ' ';
        out += "{" + std::to_string(n) + "}";
    }
    return out.empty() ? "none" : out;
}

std::optional<std::string> tag_fault(std::string_view m_text) {
    // Names of the tags still open, innermost last, as views into m_text.
    std::vector<std::string_view> open;
    for (std::size_t i = m_text.find('<'); i != std::string_view::npos; i = m_text.find('<', i + 1)) {
        const auto close = m_text.find('>', i + 1);
        if (close == std::string_view::npos) return "\"<\" without \">\"";
        const std::string_view tag = m_text.substr(i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        const std::string_view body = closing ? tag.substr(1) : tag;
        // Without '=' this is npos and substr takes the whole body, so "<b>" yields the name "b".
        const auto eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        if (name != "color" && name != "size" && name != "b") {
            return "unknown tag " + quoted(m_text.substr(i, close - i + 1));
        }
        if (closing) {
            if (eq != std::string_view::npos) return "closing tag with a value " + quoted(tag);
            // Only the innermost tag may close: in "<b><size=20></b>" the "</b>" meets "size" and
            // is reported.
            if (open.empty() || open.back() != name) {
                return quoted(m_text.substr(i, close - i + 1)) +
                       (open.empty() ? " closes nothing" : " closes <" + std::string(open.back()) + ">");
            }
            open.pop_back();
        } else {
            const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
            // b takes no value, color any non-empty one, size digits only: "<size=24>" passes,
            // "<size=2em>" does not.
            if (name == "b" ? eq != std::string_view::npos
                            : (value.empty() || (name == "size" && !all_digits(value)))) {
                return "bad value in " + quoted(m_text.substr(i, close - i + 1));
            }
            open.push_back(name);
        }
        i = close;
    }
    if (!open.empty()) return "<" + std::string(open.back()) + "> is never closed";
    return std::nullopt;
}

bool is_filler(std::string_view m_text) {
    const auto text = trim(m_text);
    return text.empty() || text == "-";
}

}  // namespace chipstorm::text_markup
