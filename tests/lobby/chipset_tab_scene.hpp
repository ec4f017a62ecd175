#pragma once
// The lobby with a store whose writes can be made to fail and a restart that
// reads the same save again, for the progression screens' scenarios.

#include <memory>
#include <string>

#include "lobby/lobby_scene.hpp"
#include "platform/base/log.hpp"
#include "platform/core/input.hpp"

namespace chipstorm::lobby_test {

// Passes to the harness's store; with fail_saves every write is refused.
class FailingStore : public engine::SaveStore {
public:
    explicit FailingStore(engine::SaveStore& m_inner) : inner_(m_inner) {}
    [[nodiscard]] bool exists(std::string_view key) const override { return inner_.exists(key); }
    [[nodiscard]] std::optional<std::string> load(std::string_view key) const override {
        return inner_.load(key);
    }
    bool save(std::string_view key, std::string_view value) override {
        return !fail_saves && inner_.save(key, value);
    }
    bool remove(std::string_view key) override { return inner_.remove(key); }
    bool fail_saves = false;

private:
    engine::SaveStore& inner_;
};

class ProgressionScene : public LobbyScene {
protected:
    // A returning player's record with m_edit applied, then the game started on it.
    template <class Edit>
    void start_with(Edit m_edit) {
        PlayerData record;
        record.tut_state = 1;
        m_edit(record);
        seed(record);
        app.input().set_screen_size({540.0f, 960.0f});  // a phone held upright
        GameSceneOptions options;
        auto store = std::make_unique<FailingStore>(app.save_store());
        failing = store.get();
        options.store = std::move(store);
        auto made = build_game_scene(app.scene(), prefabs, std::move(options));
        ASSERT_TRUE(made) << made.error().text();
        lobby = made.object()->get_component<MurvaneManager>();
        ASSERT_NE(lobby, nullptr);
        app.step_seconds(1.0f);
    }

    // The record a new session reads from the save.
    [[nodiscard]] PlayerData reloaded() {
        DataManager dm(app.resources(), std::make_unique<FailingStore>(app.save_store()));
        dm.loadPlayerData();
        return dm.myPlayerData;
    }

    PlayerData& record() { return lobby->dM->myPlayerData; }

    ::testing::AssertionResult tap(const std::string& m_path) {
        app.step_frames(2);
        auto done = engine::click(app, std::string(root) + "/" + m_path);
        if (!done) return ::testing::AssertionFailure() << m_path << ": " << done.reason;
        return ::testing::AssertionSuccess();
    }

    [[nodiscard]] std::string alert() { return text("Canvas/popupTr/alert_panel/frame/message"); }

    FailingStore* failing = nullptr;
};

}  // namespace chipstorm::lobby_test
