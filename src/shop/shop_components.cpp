/*
 * Makes the shop manager and its two gacha screens known to the component registry, and ties named
 * data fields to the manager's colours and sprites.
 */
#include "shop/shop_components.hpp"

#include <string>
#include <vector>

#include "shop/gacha_result_grid.hpp"
#include "shop/gacha_reveal_panel.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

namespace {

using Names = std::vector<std::string>;

}  // namespace

// The colour list is a direct member, so a member pointer is enough for it. The sprite entries sit
// inside the nested sprites struct, so each needs a small setter that reaches into it.
void register_shop_components(engine::ComponentRegistry& m_registry) {
    m_registry.add<ShopManager>("ShopManager")
        .field("gacha_grade_colors", &ShopManager::gacha_grade_colors)
        .field<std::string>("chipset_box", [](ShopManager& s, std::string v) { s.sprites.chipset_box = v; })
        .field<std::string>("chipset_lid", [](ShopManager& s, std::string v) { s.sprites.chipset_lid = v; })
        .field<std::string>("drone_box", [](ShopManager& s, std::string v) { s.sprites.drone_box = v; })
        .field<std::string>("drone_lid", [](ShopManager& s, std::string v) { s.sprites.drone_lid = v; })
        .field<std::string>("chipset_frame",
                            [](ShopManager& s, std::string v) { s.sprites.chipset_frame = v; })
        .field<std::string>("drone_frame", [](ShopManager& s, std::string v) { s.sprites.drone_frame = v; })
        .field<Names>("chipset_icons",
                      [](ShopManager& s, Names v) { s.sprites.chipset_icons = std::move(v); })
        .field<Names>("drone_icons", [](ShopManager& s, Names v) { s.sprites.drone_icons = std::move(v); });
    // The two screens register no data fields; the object references they use are named in their
    // own visit_refs().
    m_registry.add<GachaRevealPanel>("GachaRevealPanel");
    m_registry.add<GachaResultGrid>("GachaResultGrid");
}

}  // namespace chipstorm
