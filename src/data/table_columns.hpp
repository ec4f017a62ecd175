#pragma once
// Where the columns of a layout sit in one CSV file, found by their header names.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_layout.hpp"
#include "platform/base/csv.hpp"

namespace chipstorm {

class TableColumns {
public:
    TableColumns(const engine::CsvTable& m_csv, const CsvLayout& m_layout);

    // The file column of layout column m_name, nullopt when the header lacks it.
    // A name the layout does not have is a reader's mistake: std::logic_error.
    [[nodiscard]] std::optional<std::size_t> at(std::string_view m_name) const;
    // The same by position in the layout.
    [[nodiscard]] std::optional<std::size_t> at(std::size_t m_index) const { return positions_.at(m_index); }

    // Layout columns the header lacks, in layout order.
    [[nodiscard]] std::vector<std::string_view> missing() const;
    // Header cells after the free label that the layout does not name, and repeats.
    [[nodiscard]] const std::vector<std::string>& unknown() const { return unknown_; }

    [[nodiscard]] const CsvLayout& layout() const { return layout_; }

private:
    CsvLayout layout_;
    std::vector<std::optional<std::size_t>> positions_;  // per layout column
    std::vector<std::string> unknown_;
};

}  // namespace chipstorm
