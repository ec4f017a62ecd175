/*
 * Holds the fixed price table and the arithmetic that turns a drawn number into a size class,
 * copies and record entries. In a drawn result the amount field carries the size class, and
 * copies_of() converts it where copies are needed; tally() returns amounts that are already
 * copies.
 */
#include "shop/gacha_rules.hpp"

#include <algorithm>
#include <cstdio>

namespace chipstorm::gacha {

// The enum value is the row index, so the rows must stay in the order of Purchase.
const PurchaseInfo& info(Purchase m_purchase) {
    static const PurchaseInfo table[] = {
        {300, 1, false, "cbox_01"},
        {2700, 10, false, "cbox_10"},
        {600, 1, true, "dbox_01"},
        {2700, 5, true, "dbox_05"},
    };
    return table[static_cast<int>(m_purchase)];
}

int size_class(int m_number) {
    if (m_number <= 70) return 0;
    return m_number <= 92 ? 1 : 2;
}

int copies_of(int m_class) {
    static const int copies[] = {1, 3, 7};
    return copies[std::clamp(m_class, 0, 2)];
}

// With 5 opened, 23 boxes drawn and a large table, the pool is 5 + 2 + 10 = 17.
int chipset_pool(int m_latest_opened, int m_gacha_cnt, int m_table_size) {
    return std::min(m_latest_opened + m_gacha_cnt / 10 + 10, m_table_size);
}

void add_result(std::vector<int>& m_grades, std::vector<int>& m_counts, const IdAmount& m_result) {
    if (m_result.id < 0) return;
    const auto at = static_cast<std::size_t>(m_result.id);
    // Old records may hold shorter lists than the tables have rows.
    if (m_grades.size() <= at) m_grades.resize(at + 1, -1);
    if (m_counts.size() <= at) m_counts.resize(at + 1, 0);
    // Only a locked item changes grade here; one already upgraded keeps its grade.
    if (m_grades[at] == -1) m_grades[at] = 0;
    m_counts[at] += copies_of(m_result.amount);
}

std::string item_param(bool m_drone, int m_id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", m_id);
    return std::string(m_drone ? "drone_" : "chipset_") + digits;
}

// Results {3, 0}, {5, 1}, {3, 2} give {3, 8}, {5, 3}, since classes 0 and 2 add 1 + 7 copies.
std::vector<IdAmount> tally(const std::vector<IdAmount>& m_results) {
    std::vector<IdAmount> totals;
    for (const auto& r : m_results) {
        auto it = std::find_if(totals.begin(), totals.end(), [&](const IdAmount& t) { return t.id == r.id; });
        if (it == totals.end()) {
            totals.push_back({r.id, copies_of(r.amount)});
        } else {
            it->amount += copies_of(r.amount);
        }
    }
    return totals;
}

}  // namespace chipstorm::gacha
