#pragma once
// The real game scene in a headless app with its own save file, so a test can
// seed a record, start the game and look at what the player would see.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "lobby/game_components.hpp"
#include "lobby/game_scene.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/base_temp_dir.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/ui/ui_harness.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace chipstorm::lobby_test {

inline constexpr const char* root = "MurvaneManager";
inline constexpr const char* fx_source = "MurvaneManager/SoundManager/au_fx";

inline const engine::ComponentRegistry& game_registry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        register_game_components(r);
        return r;
    }();
    return registry;
}

class LobbyScene : public ::testing::Test {
protected:
    LobbyScene()
        : app(options(dir)),
          audio(engine::install_headless_audio(app.scene())),
          prefabs(game_registry(), app.resources()) {
        engine::ui_input_system(app.scene());
    }

    static engine::HeadlessApp::Options options(const base_test::TempDir& m_dir) {
        engine::HeadlessApp::Options o;
        o.save_folder = m_dir.path();
        return o;
    }

    // A record as if an earlier session had saved it.
    void seed(const PlayerData& m_record) {
        engine::Json j = m_record;
        app.save_store().save(DataManager::save_key, j.dump());
    }

    // Builds the scene and runs past KRVInit's half-second wait.
    void start(engine::StoreHealth m_store_health = engine::StoreHealth::ok) {
        GameSceneOptions options;
        options.quit = [this] { ++quits; };
        options.store_health = m_store_health;
        auto made = build_game_scene(app.scene(), prefabs, std::move(options));
        ASSERT_TRUE(made) << made.error().text();
        lobby = made.object()->get_component<MurvaneManager>();
        ASSERT_NE(lobby, nullptr);
        app.step_seconds(1.0f);
        ASSERT_NE(lobby->dM, nullptr);
    }

    // A returning player: tutorial done, no run left over.
    void start_in_lobby() {
        PlayerData record;
        record.tut_state = 1;
        seed(record);
        start();
    }

    [[nodiscard]] std::optional<std::string> stored() const {
        return const_cast<engine::HeadlessApp&>(app).save_store().load(DataManager::save_key);
    }

    [[nodiscard]] bool shown(const std::string& m_path) {
        auto* obj = app.find(std::string(root) + "/" + m_path);
        return obj && obj->active_in_hierarchy();
    }

    [[nodiscard]] std::string text(const std::string& m_path) {
        auto found = engine::text_of(app, std::string(root) + "/" + m_path);
        return found ? found->raw : "<no text at " + m_path + ">";
    }

    // Clips played on the first effect channel since the last clear.
    [[nodiscard]] std::vector<std::string> fx_clips() const {
        std::vector<std::string> clips;
        for (const auto& e : audio.events_of(fx_source)) {
            if (e.kind == engine::AudioEvent::Kind::one_shot || e.kind == engine::AudioEvent::Kind::play)
                clips.push_back(e.clip);
        }
        return clips;
    }

    [[nodiscard]] const UILanguageData& texts() const { return lobby->dM->uILanguageData; }

    base_test::TempDir dir;
    engine::HeadlessApp app;
    engine::HeadlessAudioBackend& audio;
    engine::PrefabLibrary prefabs;
    MurvaneManager* lobby = nullptr;
    int quits = 0;
};

}  // namespace chipstorm::lobby_test
