#pragma once
// The box rules that do not depend on the screens: prices, size classes, the
// chipset pool and how a result lands in the record.

#include <string>
#include <vector>

#include "data/id_amount.hpp"

namespace chipstorm {

struct PlayerData;

namespace gacha {

enum class Purchase { chipset_one, chipset_ten, drone_one, drone_five };

struct PurchaseInfo {
    int price = 0;
    int boxes = 0;
    bool drone = false;
    const char* product_name = "";
};

[[nodiscard]] const PurchaseInfo& info(Purchase m_purchase);
// n from the pre-rolled queue: 0..70 class 0, 71..92 class 1, 93..99 class 2.
[[nodiscard]] int size_class(int m_number);
// Copies a class adds: 1, 3 or 7.
[[nodiscard]] int copies_of(int m_class);
// Ids 0 .. pool-1 can come out of a chipset box.
[[nodiscard]] int chipset_pool(int m_latest_opened, int m_gacha_cnt, int m_table_size);
// A first copy unlocks the item (grade -1 -> 0); every copy counts toward its upgrade.
void add_result(std::vector<int>& m_grades, std::vector<int>& m_counts, const IdAmount& m_result);
// "chipset_07" / "drone_03": the analytics parameter of one item.
[[nodiscard]] std::string item_param(bool m_drone, int m_id);
// Total copies per id in order of first appearance.
[[nodiscard]] std::vector<IdAmount> tally(const std::vector<IdAmount>& m_results);

}  // namespace gacha
}  // namespace chipstorm
