// The draw events: ids, size classes, copies into the record, counters, save.
#include "data/data_manager.hpp"
#include "platform/base/random.hpp"
#include "shop/gacha_analytics.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

// Takes a number from the data manager's queue, so the size class does not come from the random
// generator used for the id.
int ShopManager::get_random_grade() {
    return gacha::size_class(dM->get_gacha_num());
}

// The result's amount is the size class, not a number of copies. Drones are drawn from their whole
// table and ignore the chipset pool; an empty pool yields id 0.
IdAmount ShopManager::draw_one(bool m_drone, int m_chipset_pool) {
    const int pool = m_drone ? static_cast<int>(dM->droneInformData.drones.size()) : m_chipset_pool;
    const int id = pool > 0 ? engine::random().range(0, pool) : 0;
    return {id, get_random_grade()};
}

void ShopManager::add_to_record(bool m_drone, const IdAmount& m_result) {
    auto& record = dM->myPlayerData;
    if (m_drone) {
        gacha::add_result(record.drone_grade, record.drone_cnt, m_result);
    } else {
        gacha::add_result(record.chipset_grade, record.chipset_cnt, m_result);
    }
}

// drone_flag has to be set before the reveal, because look_of() picks names and sprites by it. The
// chipset pool is returned for drone draws too, where draw_one() does not use it.
int ShopManager::begin_draw(bool m_drone) {
    drone_flag = m_drone;
    willshow_gacha_list.clear();
    showed_gacha_list.clear();
    return gacha::chipset_pool(dM->get_latest_opened_chapter(), dM->myPlayerData.gacha_cnt,
                               static_cast<int>(dM->chipsetInformData.chipsets.size()));
}

void ShopManager::chipset_onetime_event() {
    single_event(false);
}
void ShopManager::drone_onetime_event() {
    single_event(true);
}
void ShopManager::chipset_tentimes_event() {
    multi_event(false, gacha::info(gacha::Purchase::chipset_ten).boxes);
}
// The box count comes from the drone_five row, so this draws five boxes despite the method's name.
void ShopManager::drone_tentimes_event() {
    multi_event(true, gacha::info(gacha::Purchase::drone_five).boxes);
}

void ShopManager::single_event(bool m_drone) {
    if (!dM) return;
    auto& record = dM->myPlayerData;
    const int pool = begin_draw(m_drone);
    IdAmount result = draw_one(m_drone, pool);
    // Id 0 with class 1 means the starter box adds 3 copies.
    if (free_flag) {
        // The starter box is fixed; what was drawn is used up all the same.
        result = {0, 1};
        free_flag = false;
    }
    // The record is updated and the save requested before the reveal begins, so the result does
    // not depend on the player watching it.
    add_to_record(m_drone, result);
    // Only the chipset counter feeds chipset_pool(): ten more chipset boxes widen a later pool by
    // one id, up to the table size.
    ++(m_drone ? record.d_gacha_cnt : record.gacha_cnt);
    if (mainM.save_data_server) mainM.save_data_server();
    willshow_gacha_list.push_back(result);
    next_gacha();
    send_gacha_event(open_box_event(m_drone, {result}));
}

void ShopManager::multi_event(bool m_drone, int m_boxes) {
    if (!dM) return;
    auto& record = dM->myPlayerData;
    // The pool is fixed for the whole batch: the counter moves only afterwards.
    const int pool = begin_draw(m_drone);
    for (int i = 0; i < m_boxes; ++i) {
        const IdAmount result = draw_one(m_drone, pool);
        add_to_record(m_drone, result);
        willshow_gacha_list.push_back(result);
    }
    // This must come before next_gacha(), which takes the first result out of the list the event
    // is built from.
    send_gacha_event(open_box_event(m_drone, willshow_gacha_list));
    (m_drone ? record.d_gacha_cnt : record.gacha_cnt) += m_boxes;
    if (mainM.save_data_server) mainM.save_data_server();
    next_gacha();
}

}  // namespace chipstorm
