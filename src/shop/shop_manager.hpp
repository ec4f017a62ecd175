#pragma once
// The shop tab's manager: the gacha boxes (bought for rubies, the two free
// starter boxes), their reveal one by one and the summary grid. The reveal
// and the grid are screens of their own; this class keeps the rules.

#include <string>
#include <vector>

#include "data/id_amount.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/render/color.hpp"
#include "shop/gacha_item_look.hpp"
#include "shop/gacha_rules.hpp"
#include "shop/shop_lobby.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace chipstorm {

class DataManager;
class FirebaseOrloManager;
class GachaResultGrid;
class GachaRevealPanel;
class ServerTime;

class ShopManager : public engine::ComponentOf<ShopManager> {
public:
    static constexpr float clock_poll_seconds = 0.01f;
    static constexpr int clock_polls = 300;

    ShopLobby mainM;
    DataManager* dM = nullptr;
    engine::Handle<FirebaseOrloManager> firebaseM;
    engine::Handle<ServerTime> serverTime;
    engine::Handle<GachaRevealPanel> gacha_panel;
    engine::Handle<GachaResultGrid> gacha_result_panel;
    engine::Handle<engine::GameObject> free_chipset_btn;
    engine::Handle<engine::GameObject> free_drone_btn;
    // Price labels of the four purchases, in the order of gacha::Purchase.
    std::vector<engine::Handle<engine::Text>> price_texts;

    std::vector<IdAmount> willshow_gacha_list;
    std::vector<IdAmount> showed_gacha_list;
    bool drone_flag = false;
    bool free_flag = false;
    bool is_gacha = false;
    std::vector<engine::Color> gacha_grade_colors;
    GachaSprites sprites;

    void awake() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

    // Redraw the shop tab: prices and the free boxes a new player may take.
    void refresh_shop();

    void gacha_chipset_onetime();
    void gacha_chipset_tentimes();
    void gacha_drone_onetime();
    void gacha_drone_tentimes();
    void gacha_chipset_free();
    void gacha_drone_free();

    void chipset_onetime_event();
    void chipset_tentimes_event();
    void drone_onetime_event();
    void drone_tentimes_event();
    int get_random_grade();

    void next_gacha();
    void skip_gacha();
    void show_gacha_panel(const IdAmount& m_target);
    void hide_gahca_panel();
    void show_gacha_result_panel();
    void hide_gacha_result_panel();
    void show_gacha_rate_inform();

    [[nodiscard]] GachaItemLook look_of(const IdAmount& m_result) const;

private:
    void purchase(gacha::Purchase m_purchase);
    engine::Routine purchase_routine(gacha::Purchase m_purchase);
    void run_draw(gacha::Purchase m_purchase);
    [[nodiscard]] IdAmount draw_one(bool m_drone, int m_chipset_pool);
    // Sets the kind, empties both reveal lists; the chipset pool for this purchase.
    int begin_draw(bool m_drone);
    void single_event(bool m_drone);
    void free_draw(bool m_drone);
    void multi_event(bool m_drone, int m_boxes);
    void add_to_record(bool m_drone, const IdAmount& m_result);
    [[nodiscard]] std::string script(int m_entry) const;
};

}  // namespace chipstorm
