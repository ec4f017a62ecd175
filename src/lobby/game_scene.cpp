#include "lobby/game_scene.hpp"

#include <string_view>

#include "data/data_manager.hpp"
#include "platform/base/resources.hpp"

namespace chipstorm {

namespace {

// Lends the scene's store to DataManager, which wants one of its own.
class SharedSaveStore : public engine::SaveStore {
public:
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
        if (auto* shared = m_scene.service<engine::SaveStore>())
            store = std::make_unique<SharedSaveStore>(*shared);
    }
    const auto* resources = m_scene.service<engine::Resources>();
    auto data = std::make_shared<DataManager>(
        resources ? *resources : engine::Resources(engine::Resources::default_root()), std::move(store));
    data->hooks.quit = std::move(m_options.quit);
    m_scene.set_service<DataManager>(data);
    return m_prefabs.instantiate(m_scene, "scene");
}

}  // namespace chipstorm
