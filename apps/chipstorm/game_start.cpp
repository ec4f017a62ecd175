#include "game_start.hpp"

#include <SDL.h>

#include "lobby/game_scene.hpp"
#include "platform/base/save_store_opening.hpp"

namespace chipstorm {

engine::PrefabResult start_game(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs) {
    GameSceneOptions options;
    // An unreadable file is kept aside; without any file the game plays on in memory, and says so.
    auto opened = engine::open_save_store(engine::default_data_dir() / "save.sqlite");
    options.store = std::move(opened.store);
    options.store_health = opened.health;
    options.settings_file = engine::default_data_dir() / "settings.json";
    options.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    return build_game_scene(m_scene, m_prefabs, std::move(options));
}

}  // namespace chipstorm
