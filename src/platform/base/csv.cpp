/*
 * Splits comma-separated text into rows of strings and answers lookups on them. The parser walks
 * the text once, filling the rows and, in step with them, the source line on which each row
 * starts. Lookups check their bounds and treat a cell outside the table like an empty one. Numbers
 * are converted only when asked for, so a malformed one shows up as an absent value at that read
 * and not while parsing.
 */
#include "platform/base/csv.hpp"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string_view trim_spaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <typename T>
std::optional<T> parse_number(std::optional<std::string_view> cell) {
    if (!cell) return std::nullopt;
    const std::string_view text = trim_spaces(*cell);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole cell must be used up: " 42 " gives 42, while "12abc", or "3.5" read as int, gives
    // nothing. A value too large for the type sets ec.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also accepts words such as "inf" and "nan".
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        // A leading UTF-8 byte order mark would otherwise become part of the first header cell.
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    void run(std::vector<std::vector<std::string>>& rows, std::vector<int>& lines) {
        while (pos_ < text_.size()) {
            // Saved now because a quoted line break moves line_ on within the row.
            const int start_line = line_;
            std::vector<std::string> row;
            bool quoted_any = false;
            bool end_of_row = false;
            while (!end_of_row) {
                std::string cell;
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    quoted_any = true;
                    read_quoted(cell);
                }
                // Unquoted text, or anything left after a closing quote, up to the separator.
                while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) cell += text_[pos_++];
                row.push_back(std::move(cell));
                if (pos_ >= text_.size()) {
                    end_of_row = true;
                } else if (text_[pos_] == ',') {
                    // The row goes on after a comma, so "a," at the end of the text still yields a
                    // second, empty cell.
                    ++pos_;
                } else {
                    skip_line_end();
                    end_of_row = true;
                }
            }
            rows.push_back(std::move(row));
            lines.push_back(start_line);
            // A row holding only "" is not blank, because its quotes show it was meant.
            blank_.push_back(!quoted_any && rows.back().size() == 1 && rows.back()[0].empty());
        }
        // A file that ends with line breaks has no rows after them.
        while (!rows.empty() && blank_.back()) {
            // The three lists shrink together so that line_of stays matched to the rows. Blank
            // lines between rows are kept and count in the row index.
            rows.pop_back();
            lines.pop_back();
            blank_.pop_back();
        }
    }

private:
    bool at_line_end() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

    void skip_line_end() {
        // CRLF is one line end; a lone CR or LF also counts as one.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    // Starts on the opening quote and stops just past the closing one. A doubled quote yields a
    // single one; with no closing quote the cell takes the rest of the text.
    void read_quoted(std::string& cell) {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
                // A quoted CRLF reads as a plain line break.
                ++pos_;
                // The LF is handled on the next turn, so the pair adds one to the line count.
                continue;
            }
            if (c == '\n' || c == '\r') ++line_;
            cell += c;
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<bool> blank_;
};

}  // namespace

CsvTable CsvTable::parse(std::string_view text) {
    CsvTable table;
    Parser(text).run(table.rows_, table.lines_);
    return table;
}

std::size_t CsvTable::cell_count(std::size_t row) const {
    return row < rows_.size() ? rows_[row].size() : 0;
}

std::optional<std::string_view> CsvTable::cell(std::size_t row, std::size_t column) const {
    if (row >= rows_.size() || column >= rows_[row].size()) return std::nullopt;
    const std::string& value = rows_[row][column];
    if (value.empty()) return std::nullopt;
    // The view points into this table's own string and must not outlive it.
    return std::string_view(value);
}

std::string CsvTable::text(std::size_t row, std::size_t column) const {
    return std::string(cell(row, column).value_or(std::string_view{}));
}

std::optional<int> CsvTable::int_cell(std::size_t row, std::size_t column) const {
    return parse_number<int>(cell(row, column));
}

std::optional<float> CsvTable::float_cell(std::size_t row, std::size_t column) const {
    return parse_number<float>(cell(row, column));
}

int CsvTable::line_of(std::size_t row) const {
    // Real lines start at 1, so 0 marks a row that does not exist.
    return row < lines_.size() ? lines_[row] : 0;
}

}  // namespace engine
