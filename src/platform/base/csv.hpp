#pragma once
// Comma-separated text with the usual quoting ("a,b", "say ""hi""", quoted
// line breaks). Row 0 is the header. A cell that is empty reads as absent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CsvTable {
public:
    static CsvTable parse(std::string_view text);

    [[nodiscard]] std::size_t row_count() const { return rows_.size(); }
    [[nodiscard]] std::size_t cell_count(std::size_t row) const;
    // The text of a cell, or nullopt when the row has no such cell or it is empty.
    [[nodiscard]] std::optional<std::string_view> cell(std::size_t row, std::size_t column) const;
    [[nodiscard]] std::string text(std::size_t row, std::size_t column) const;
    // Numeric reads; nullopt when absent or not a whole number (after trimming spaces).
    [[nodiscard]] std::optional<int> int_cell(std::size_t row, std::size_t column) const;
    [[nodiscard]] std::optional<float> float_cell(std::size_t row, std::size_t column) const;
    // Source line (1-based) on which a row starts, for error messages.
    [[nodiscard]] int line_of(std::size_t row) const;

    [[nodiscard]] const std::vector<std::vector<std::string>>& rows() const { return rows_; }

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lines_;
};

}  // namespace engine
