#pragma once
// The real lobby opened on its settings tab, the comfort options read from a
// file of their own in the test's folder.

#include <fstream>

#include "data/text_format.hpp"
#include "lobby/config_panel.hpp"
#include "lobby/lobby_scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"

namespace chipstorm::lobby_test {

inline const std::string page = "Canvas/mainPanel/pages/page_settings/";

class SettingsScene : public LobbyScene {
protected:
    std::filesystem::path settings_file() const { return dir.path() / "settings.json"; }

    // A returning player in the settings tab, the comfort options read from their file.
    void open(const PlayerData& m_record = returning()) {
        seed(m_record);
        app.input().set_screen_size({540.0f, 960.0f});
        GameSceneOptions options;
        options.settings_file = settings_file();
        auto made = build_game_scene(app.scene(), prefabs, std::move(options));
        ASSERT_TRUE(made) << made.error().text();
        lobby = made.object()->get_component<MurvaneManager>();
        app.step_seconds(1.0f);
        ASSERT_TRUE(engine::click(app, std::string(root) + "/Canvas/mainPanel/bottom_bar/tab_settings"));
    }
    static PlayerData returning() {
        PlayerData record;
        record.tut_state = 1;
        record.user_id = "u-1234";
        return record;
    }
    PlayerData& record() { return lobby->dM->myPlayerData; }
    PlayerData stored_record() {
        PlayerData saved;
        engine::Json::parse(stored().value_or("{}")).get_to(saved);
        return saved;
    }
    std::string sprite(const std::string& m_path) {
        auto* obj = app.find(std::string(root) + "/" + m_path);
        auto* image = obj ? obj->get_component<engine::Image>() : nullptr;
        return image ? image->sprite() : "<no image>";
    }
    engine::UiResult click(const std::string& m_button) {
        return engine::click(app, std::string(root) + "/" + page + m_button);
    }
    engine::Joystick& stick() { return *lobby->joystick.get(); }
};

}  // namespace chipstorm::lobby_test
