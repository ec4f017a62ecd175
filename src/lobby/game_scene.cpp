/*
 * Assembles the running game: it chooses a save store, builds the DataManager on it, publishes
 * that and the accessibility settings as scene services, and then instantiates the "scene" prefab.
 * The services and static tables are in place before the prefab, so they are there for whatever it
 * creates. Only a prefab that was made goes on to build_battle_world, which joins the battle to
 * the lobby's PlayManager and world object.
 */
#include "lobby/game_scene.hpp"

#include <string_view>

#include "battle/battle_scenario.hpp"
#include "data/data_manager.hpp"
#include "lobby/lobby_battle_seam.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/base/resources.hpp"
#include "presentation/accessibility_settings.hpp"

namespace chipstorm {

namespace {

// Lends the scene's store to DataManager, which wants one of its own.
class SharedSaveStore : public engine::SaveStore {
public:
    // Holds a reference and owns nothing, so the scene's store must outlive the DataManager that
    // uses this wrapper.
    explicit SharedSaveStore(engine::SaveStore& m_store) : store_(m_store) {}
    [[nodiscard]] bool exists(std::string_view m_key) const override { return store_.exists(m_key); }
    [[nodiscard]] std::optional<std::string> load(std::string_view m_key) const override {
        return store_.load(m_key);
    }
    bool save(std::string_view m_key, std::string_view m_value) override {
        return store_.save(m_key, m_value);
    }
    bool remove(std::string_view m_key) override { return store_.remove(m_key); }

private:
    engine::SaveStore& store_;
};

}  // namespace

engine::PrefabResult build_game_scene(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                                      GameSceneOptions m_options) {
    auto store = std::move(m_options.store);
    if (!store) {
        // The service stays with the scene, so DataManager gets a forwarding wrapper to own
        // instead. Without a service the pointer stays null.
        if (auto* shared = m_scene.service<engine::SaveStore>())
            store = std::make_unique<SharedSaveStore>(*shared);
    }
    const auto* resources = m_scene.service<engine::Resources>();
    auto data = std::make_shared<DataManager>(
        resources ? *resources : engine::Resources(engine::Resources::default_root()), std::move(store));
    data->hooks.quit = std::move(m_options.quit);
    data->store_health = m_options.store_health;
    m_scene.set_service<DataManager>(data);
    // The battle templates are made per monster row, so the tables are read once
    // before the lobby's own start step reads them again with the record's language.
    data->LoadStaticData();
    m_scene.set_service<AccessibilitySettings>(
        std::make_shared<AccessibilitySettings>(m_options.settings_file));
    engine::PrefabResult made = m_prefabs.instantiate(m_scene, "scene");
    // A failed prefab is returned as it is, with no battle built on it.
    if (made) build_battle_world(m_scene, m_prefabs, *made.object(), *data);
    return made;
}

void build_battle_world(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs, engine::GameObject& m_root,
                        DataManager& m_dM) {
    auto* lobby = m_root.get_component<MurvaneManager>();
    PlayManager* play = lobby ? lobby->pM.get() : nullptr;
    engine::GameObject* world = lobby ? lobby->playWorldObj.get() : nullptr;
    // A root without a MurvaneManager, or one whose pM or playWorldObj is not wired, simply gets
    // no battle.
    if (!play || !world) return;
    BattleScenarioOptions options;
    options.prefabs = &m_prefabs;
    options.world = world;
    options.play_manager = play;
    // The scenario object itself ends with this function, so it serves for setting up and not as a
    // lasting owner.
    BattleScenario battle(m_scene, m_dM, options);
    // Comes last because it moves PlayManager's panels into the lobby's tree, and it does nothing
    // while pausePanel is unset.
    adopt_battle_panels(*lobby, *play);
}

}  // namespace chipstorm
