// Every game component a prefab may name. Handle fields that a component
// reports through visit_refs need no entry here; prefabs write them by name.
#include "lobby/game_components.hpp"

#include "battle/battle_components.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1_registry.hpp"
#include "guidance/epic_quest.hpp"
#include "guidance/novice_quest.hpp"
#include "guidance/tutorial_manager.hpp"
#include "lobby/chipset_panel.hpp"
#include "lobby/config_panel.hpp"
#include "lobby/drone_panel.hpp"
#include "lobby/home_page.hpp"
#include "lobby/lobby_button.hpp"
#include "lobby/lobby_label.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/reveal_panel.hpp"
#include "lobby/stat_panel.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "online/realtime_database.hpp"
#include "online/server_time.hpp"
#include "presentation/presentation_components.hpp"
#include "shop/shop_components.hpp"

namespace chipstorm {

// The strings are the names prefabs use, so they must stay in step with the prefab data; a C++
// class can be renamed freely as long as its string stays. Run this before build_game_scene, which
// instantiates the "scene" prefab from these types.
void register_game_components(engine::ComponentRegistry& m_registry) {
    m_registry.add<MurvaneManager>("MurvaneManager");
    // list and entry are bound by member pointer because they are plain values, which visit_refs
    // does not report.
    m_registry.add<LobbyLabel>("LobbyLabel")
        .field("list", &LobbyLabel::list)
        .field("entry", &LobbyLabel::entry);
    m_registry.add<LobbyButton>("LobbyButton")
        .field("action", &LobbyButton::action)
        .field("arg", &LobbyButton::arg);
    // The register_ helpers add their own group's types to the same registry. register_home_page,
    // for one, adds HomePage without any field, since its members are all handles.
    register_battery_components(m_registry);
    register_home_page(m_registry);
    register_reveal_panel(m_registry);
    // A further plain setting in ConfigPanel needs its own line here before a prefab can set it.
    m_registry.add<ConfigPanel>("ConfigPanel")
        .field("sp_auth_icons", &ConfigPanel::sp_auth_icons)
        .field("sp_long_cyan", &ConfigPanel::sp_long_cyan)
        .field("sp_long_grey", &ConfigPanel::sp_long_grey)
        .field("off_label_color", &ConfigPanel::off_label_color)
        .field("community_url", &ConfigPanel::community_url)
        .field("store_url", &ConfigPanel::store_url);
    register_chipset_components(m_registry);
    register_drone_components(m_registry);
    register_stat_components(m_registry);
    register_enemy_components(m_registry);
    register_player1_components(m_registry);
    register_battle_components(m_registry);

    register_presentation_components(m_registry);
    // The endpoint is taken from the prefab under this name, so it can differ between prefabs
    // without a change in the code.
    m_registry.add<ServerTime>("ServerTime").field("time_endpoint", &ServerTime::time_endpoint);
    // Both settings keep the spelling of their members, one in camel case and one with
    // underscores, and prefabs must match each exactly.
    m_registry.add<ApplovinOrloManager>("ApplovinOrloManager")
        .field("adRewardedUnitId", &ApplovinOrloManager::adRewardedUnitId)
        .field("service_key", &ApplovinOrloManager::service_key);
    // With no field bound here, a prefab can place this component and wire the handles it reports,
    // but sets no plain value through this call.
    m_registry.add<FirebaseOrloManager>("FirebaseOrloManager");
    m_registry.add<RealtimeDatabase>("RealtimeDatabase");
    register_shop_components(m_registry);
    m_registry.add<NoviceQuest>("NoviceQuest");
    m_registry.add<EpicQuest>("EpicQuest");
    m_registry.add<TutorialManager>("TutorialManager");
}

}  // namespace chipstorm
