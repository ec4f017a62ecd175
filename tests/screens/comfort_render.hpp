#pragma once
// Software-rendered frames of the real battle templates and lobby screens,
// so a comfort option can be checked on the pixels it changes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "battle/battle_scenario.hpp"
#include "lobby/game_components.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "presentation/accessibility_settings.hpp"

namespace chipstorm::screens_test {

inline const engine::ComponentRegistry& registry() {
    static const engine::ComponentRegistry r = [] {
        engine::ComponentRegistry made;
        engine::register_engine_components(made);
        register_game_components(made);
        return made;
    }();
    return r;
}

// A memory surface of the given size with a software renderer on it.
struct Target {
    Target(int m_width, int m_height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
    engine::SurfacePtr surface;
    engine::RendererPtr renderer;
};

inline std::filesystem::path sprites_root() {
    return engine::Resources::default_root() / "sprites";
}

// Pixels whose colour differs by more than a small tolerance.
inline int differing_pixels(const engine::RgbaImage& m_a, const engine::RgbaImage& m_b) {
    if (m_a.width != m_b.width || m_a.height != m_b.height) return -1;
    int n = 0;
    for (int y = 0; y < m_a.height; ++y) {
        for (int x = 0; x < m_a.width; ++x) {
            const auto a = m_a.at(x, y);
            const auto b = m_b.at(x, y);
            n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
        }
    }
    return n;
}

// One battle on the game's own templates, the robot in the middle of a 180 x 320 screen.
struct BattleFrame {
    static constexpr int width = 180;
    static constexpr int height = 320;

    explicit BattleFrame(const AccessibilityOptions& m_options) {
        settings->set(m_options);
        app.scene().set_service<AccessibilitySettings>(settings);
        app.input().set_screen_size({static_cast<float>(width), static_cast<float>(height)});
        dm.LoadStaticData();
        BattleScenarioOptions options;
        options.prefabs = &prefabs;
        battle = std::make_unique<BattleScenario>(app.scene(), dm, options);
        battle->play_manager().initPlay(false, false, false);
        battle->play_manager().set_pause(false);
        app.step_seconds(0.5f);
    }

    engine::RgbaImage draw() {
        renderer.render(app.scene());
        return engine::read_renderer_pixels(target.renderer.get());
    }

    engine::HeadlessApp app;
    engine::PrefabLibrary prefabs{registry(), engine::Resources(engine::Resources::default_root())};
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    std::shared_ptr<AccessibilitySettings> settings = std::make_shared<AccessibilitySettings>();
    std::unique_ptr<BattleScenario> battle;
    Target target{width, height};
    engine::SceneRenderer renderer{target.renderer.get(), sprites_root(), nullptr};
};

}  // namespace chipstorm::screens_test
