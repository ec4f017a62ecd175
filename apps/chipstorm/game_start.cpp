#include "game_start.hpp"

#include <SDL.h>

#include "lobby/game_scene.hpp"
#include "platform/base/save_store.hpp"

namespace chipstorm {

engine::PrefabResult start_game(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs) {
    GameSceneOptions options;
    // Null when the file cannot be opened: the game then plays on with a record in memory.
    options.store = engine::open_sqlite_store(engine::default_data_dir() / "save.sqlite");
    options.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    return build_game_scene(m_scene, m_prefabs, std::move(options));
}

}  // namespace chipstorm
