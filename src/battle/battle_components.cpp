// Handle fields are reported through visit_refs, so prefabs write them by name.
#include "battle/battle_components.hpp"

#include "battle/artifact_card.hpp"
#include "battle/battle_button.hpp"
#include "battle/battle_end_panels.hpp"
#include "battle/battle_label.hpp"
#include "battle/boss_bar_intro.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/event_panel.hpp"
#include "battle/levelup_select_panel.hpp"
#include "battle/pause_panel.hpp"
#include "battle/play_manager.hpp"
#include "battle/rocket.hpp"

namespace chipstorm {

// Ties each component type to the name by which a prefab asks for it, and each listed member to
// its key. Changing a name or key here means changing the prefabs that use it as well.
void register_battle_components(engine::ComponentRegistry& m_registry) {
    m_registry.add<PlayManager>("PlayManager")
        .field("defaultAngle", &PlayManager::defaultAngle)
        .field("shrink_speed", &PlayManager::shrink_speed)
        .field("sp_opened_box", &PlayManager::sp_opened_box)
        .field("color_iced_monster", &PlayManager::color_iced_monster)
        .field("color_fired_monster", &PlayManager::color_fired_monster)
        .field("color_poisoned_monster", &PlayManager::color_poisoned_monster)
        .field("color_levelup_select_light", &PlayManager::color_levelup_select_light);
    m_registry.add<EnemySpawner>("EnemySpawner");
    m_registry.add<Rocket>("Rocket");
    m_registry.add<BossBarIntro>("BossBarIntro").field("delay", &BossBarIntro::delay);
    // These panels register no plain fields, because all their members are handles.
    register_battle_end_panels(m_registry);
    // The bound flag has no key on purpose: it records at run time that the handler is already on
    // the Button, so it is not a value for a prefab to set.
    m_registry.add<BattleButton>("BattleButton")
        .field("action", &BattleButton::action)
        .field("arg", &BattleButton::arg)
        .field("key", &BattleButton::key);
    // A prefab that leaves these keys out keeps the class defaults, list 1 and entry 0.
    m_registry.add<BattleLabel>("BattleLabel")
        .field("list", &BattleLabel::list)
        .field("entry", &BattleLabel::entry);
    m_registry.add<ArtifactCard>("ArtifactCard");
    m_registry.add<EventPanel>("EventPanel");
    m_registry.add<PausePanel>("PausePanel");
    m_registry.add<LevelupSelectPanel>("LevelupSelectPanel")
        .field("fade_seconds", &LevelupSelectPanel::fade_seconds)
        .field("blink_speed", &LevelupSelectPanel::blink_speed);
}

}  // namespace chipstorm
