/*
 * Matches the header row of a CSV file against a layout once, in the constructor, and keeps the
 * file column of each layout column. Later lookups then work by layout name or position, whatever
 * order the file has.
 */
#include "data/table_columns.hpp"

#include <stdexcept>

namespace chipstorm {

TableColumns::TableColumns(const engine::CsvTable& m_csv, const CsvLayout& m_layout)
    : layout_(m_layout), positions_(m_layout.columns.size()) {
    // A file with no rows has width 0, which leaves every layout column missing.
    const std::size_t width = m_csv.row_count() > 0 ? m_csv.cell_count(0) : 0;
    // Column 0 is the free label, whatever its header says.
    for (std::size_t c = 1; c < width; ++c) {
        const std::string_view header = m_csv.cell(0, c).value_or("");
        bool known = false;
        for (std::size_t k = 0; k < positions_.size(); ++k) {
            if (layout_.columns[k].name != header) continue;
            // The first header cell with a name claims it; a repeat finds the position taken,
            // stays not known and lands in unknown_. With id, hp, id in columns 1 to 3, id is
            // column 1 and the third cell is reported.
            known = !positions_[k];
            if (known) positions_[k] = c;
            break;
        }
        if (!known) unknown_.emplace_back(header);
    }
}

std::optional<std::size_t> TableColumns::at(std::string_view m_name) const {
    for (std::size_t k = 0; k < positions_.size(); ++k)
        if (layout_.columns[k].name == m_name) return positions_[k];
    // Reached for a name outside the layout, which is a coding slip; a column the file lacks
    // returns nullopt above instead.
    throw std::logic_error(std::string(layout_.file) + " has no column '" + std::string(m_name) +
                           "' in its layout");
}

std::vector<std::string_view> TableColumns::missing() const {
    std::vector<std::string_view> out;
    for (std::size_t k = 0; k < positions_.size(); ++k)
        if (!positions_[k]) out.push_back(layout_.columns[k].name);
    return out;
}

}  // namespace chipstorm
