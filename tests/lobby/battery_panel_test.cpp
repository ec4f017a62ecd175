// The shipped charge screen prefabs build with every part the lobby reaches.

#include <gtest/gtest.h>

#include "lobby/murvane_battery_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

// Builds the charge screen prefab in a headless app and checks that the references on its panel
// component are alive. The fixture hands a component registry and the app's resources to the
// prefab library, and the test instantiates from that library into the app's scene. No button is
// pressed, so only the wiring is tested.
class BatteryPrefabs : public ::testing::Test {
protected:
    BatteryPrefabs() : prefabs(registry(), app.resources()) {}
    static const engine::ComponentRegistry& registry() {
        // Filled once, on the first call, and static so that it outlives each fixture using it.
        static engine::ComponentRegistry r = [] {
            engine::ComponentRegistry reg;
            engine::register_engine_components(reg);
            register_battery_components(reg);
            return reg;
        }();
        return r;
    }
    // Must stay declared before prefabs: members are built in this order, and the library's
    // constructor call reads app.resources().
    engine::HeadlessApp app;
    engine::PrefabLibrary prefabs;
};

TEST_F(BatteryPrefabs, ChargeScreenWiresEveryPart) {
    auto made = prefabs.instantiate(app.scene(), "lobby/charge_battery");
    ASSERT_TRUE(made) << made.error().text();
    auto* panel = made.object()->get_component<ChargeBatteryPanel>();
    ASSERT_NE(panel, nullptr);
    const bool wired[] = {
        panel->title_text.alive(),        panel->amount_text.alive(),  panel->close_btn.alive(),
        panel->ruby_caption_text.alive(), panel->ruby_btn.alive(),     panel->ruby_price_text.alive(),
        panel->ads_row.alive(),           panel->ads_cnt_text.alive(), panel->ads_btn.alive(),
        panel->ads_btn_group.alive(),     panel->ads_btn_text.alive(), panel->vip_ads_row.alive(),
        panel->vip_ads_cnt_text.alive(),  panel->vip_ads_btn.alive(),  panel->vip_ads_btn_group.alive(),
        panel->vip_ads_btn_text.alive()};
    for (std::size_t i = 0; i < std::size(wired); ++i) EXPECT_TRUE(wired[i]) << "part " << i;
    // Two live references could still name one button, which the loop would not notice.
    EXPECT_NE(panel->ads_btn.get(), panel->vip_ads_btn.get());
}

}  // namespace
}  // namespace chipstorm
