/*
 * Starts the whole lobby on a prepared save and lets a scenario drive it by clicks. start_with
 * must run first: it seeds the record, puts a FailingStore between the game and the harness's
 * store, and sets the lobby and failing pointers that the other helpers use. After that record()
 * shows the game's live state, while reloaded() reads the store again through a separate
 * DataManager, so comparing the two tells what was really written.
 */
#pragma once
// The lobby with a store whose writes can be made to fail and a restart that
// reads the same save again, for the progression screens' scenarios.

#include <memory>
#include <string>

#include "lobby/lobby_scene.hpp"
#include "platform/base/log.hpp"
#include "platform/core/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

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
        // The flag is tested first, so a refused save does not reach the inner store and the last
        // good value stays there.
        return !fail_saves && inner_.save(key, value);
    }
    bool remove(std::string_view key) override { return inner_.remove(key); }
    bool fail_saves = false;

private:
    // Borrowed: the harness's store must outlive this wrapper.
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
        // Taken before the move, which leaves store null.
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
        // This wrapper has its own fail_saves, so setting the flag on the game's store does not
        // affect it.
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

    // The shown buttons and drawn text lines under m_page that the widget at m_widget lies on.
    [[nodiscard]] std::vector<std::string> covered_by(const std::string& m_widget,
                                                      const std::string& m_page) {
        const auto* widget = app.find(std::string(root) + "/" + m_widget);
        const auto* page = app.find(std::string(root) + "/" + m_page);
        // A wrong path gives one entry instead of an empty list, so a test that expects no overlap
        // cannot pass by mistake.
        if (!widget || !page) return {"no " + m_widget + " or " + m_page};
        const auto over = widget->get_component<engine::RectTransform>()->rect();
        std::vector<std::string> out;
        for (const auto* button : page->get_components_in_children<engine::Button>(false))
            if (const auto* rt = button->game_object().get_component<engine::RectTransform>();
                rt && rt->rect().overlaps(over))
                out.push_back(button->game_object().name());
        for (const auto* label : page->get_components_in_children<engine::Text>(false)) {
            const auto* rt = label->game_object().get_component<engine::RectTransform>();
            if (!rt || label->text().empty() ||
                label->game_object().get_component_in_parent<engine::Button>())
                continue;
            const auto drawn = rt->rect();
            // Turns layout units into drawn ones: a layout 100 wide drawn 50 wide gives 0.5. The
            // max keeps a zero width from dividing.
            const float scale = drawn.size().x / std::max(rt->layout_rect().size().x, 1.0f);
            for (const auto& line : label->layout().lines) {
                // Line y counts down from the top while the rect's y grows upwards. With a top of
                // 200, scale 0.5, y 10 and height 20, the ink spans 185 to 195.
                const engine::Rect ink{
                    {drawn.min.x + line.x * scale, drawn.max.y - (line.y + line.height) * scale},
                    {drawn.min.x + (line.x + line.width) * scale, drawn.max.y - line.y * scale}};
                if (ink.overlaps(over))
                    out.push_back(label->game_object().name() + " '" + label->plain_text() + "'");
            }
        }
        return out;
    }

    // Owned by the game scene's options; null until start_with has run.
    FailingStore* failing = nullptr;
};

}  // namespace chipstorm::lobby_test
