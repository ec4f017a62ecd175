#pragma once
// --play-chapter N: a battle of chapter N straight away, without the lobby.

#include <filesystem>
#include <string>

namespace engine {
class PrefabLibrary;
class SdlApp;
}  // namespace engine

namespace chipstorm {

// Runs until the window closes (or, with a screenshot path, captures after m_after seconds).
int play_chapter(engine::SdlApp& m_app, engine::PrefabLibrary& m_prefabs,
                 const std::filesystem::path& m_resources, int m_chapter, const std::string& m_screenshot,
                 float m_after);

}  // namespace chipstorm
