#pragma once
// The shop screens' manager; for now only what the lobby calls when the shop
// tab opens. The daily shop, offers and the gacha come later.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class ShopManager : public engine::ComponentOf<ShopManager> {
public:
    // Redraw the shop tab; the shop's contents do not exist yet.
    void refresh_shop() {}
};

}  // namespace chipstorm
