#pragma once
// --play-chapter N: a battle of chapter N straight away, without the lobby.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class PrefabLibrary;
class SdlApp;
}  // namespace engine

namespace chipstorm {

struct PlayChapterOptions {
    int chapter = 0;
    int pad_type = 1;  // the joystick mode, as the settings tab sets it
    std::string screenshot;
    float after = 1.0f;
    // A loadout as the sim takes it ("TESLA_COIL:5,..." or "all"); empty: a fresh run's.
    std::string chipsets;
    // Development settings of the throw-away record and the run, for looking at its screens.
    std::string language;        // "en", "ko", "jp"; empty: the system's
    int bernard_version = 0;     // above 1: the opening level-ups
    std::vector<int> artifacts;  // carried from the start
    std::string open;            // a panel open at once: "artifact", "event", "pause", "pause1", "pause2"
    // A drone loadout as the sim takes it ("0:4:5,..."); empty: none.
    std::string drones;
};

// Runs until the window closes (or, with a screenshot path, captures after `after` seconds).
int play_chapter(engine::SdlApp& m_app, engine::PrefabLibrary& m_prefabs,
                 const std::filesystem::path& m_resources, const PlayChapterOptions& m_options);

}  // namespace chipstorm
