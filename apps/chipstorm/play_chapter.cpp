/*
 * Plays one chapter's battle over an in-memory record and returns a process-style code: 0 for a
 * normal end, 1 for a failed capture, 2 for bad input. Options are applied in two stages.
 * Language, version, pad type and drones go into the record before the battle is built from it,
 * while chipsets, artifacts and an opened panel need the play manager and so follow start_chapter.
 */
#include "play_chapter.hpp"

#include <iostream>

#include "battle/battle_scenario.hpp"
#include "battle/chipset_loadout.hpp"
#include "battle/drone_loadout.hpp"
#include "combat/player1.hpp"
#include "platform/base/save_store.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace chipstorm {

int play_chapter(engine::SdlApp& m_app, engine::PrefabLibrary& m_prefabs,
                 const std::filesystem::path& m_resources, const PlayChapterOptions& m_options) {
    const int chapter = m_options.chapter;
    // A throw-away record: a development run must not touch the player's save.
    DataManager dm(engine::Resources(m_resources), engine::make_memory_store());
    dm.myPlayerData.language_code = m_options.language;
    dm.myPlayerData.bernard_version = m_options.bernard_version;
    dm.LoadStaticData();
    // The null test must stay first, since the last clause reads through the pointer. Valid
    // chapters run from 0 to size - 1, so with 3 chapters a request for 3 is refused.
    if (!dm.chapterInformData || chapter < 0 ||
        chapter >= static_cast<int>(dm.chapterInformData->chapters.size())) {
        std::cerr << "chipstorm: no chapter " << chapter << "\n";
        return 2;
    }
    dm.myPlayerData.pad_type = m_options.pad_type;
    // Parsed here so that bad text ends the run before a battle exists, but applied only after
    // start_chapter. Left empty, the loadout is not touched.
    std::optional<std::vector<ChipsetPick>> picks;
    if (!m_options.chipsets.empty()) {
        std::string error;
        picks = parse_chipsets(m_options.chipsets, dm, error);
        if (!picks) {
            std::cerr << "chipstorm: " << error << "\n";
            return 2;
        }
    }
    if (!m_options.drones.empty()) {
        std::string error;
        const auto drones = parse_drones(m_options.drones, error);
        if (!drones) {
            std::cerr << "chipstorm: " << error << "\n";
            return 2;
        }
        apply_drones(dm.myPlayerData, *drones);
    }
    BattleScenarioOptions options;
    options.prefabs = &m_prefabs;
    BattleScenario battle(m_app.scene(), dm, options);
    battle.start_chapter(chapter);
    if (picks) apply_chipsets(battle.play_manager(), dm, *picks);
    PlayManager& pm = battle.play_manager();
    for (const int a : m_options.artifacts) pm.p1_data().artifact_list.push_back(a);
    // Comes after the loop so that the refresh sees the complete artifact list.
    if (pm._player1) pm._player1->refreshBuff();
    if (m_options.open == "artifact") pm.new_artifact_event();
    if (m_options.open == "event") pm.show_event_panel();
    if (m_options.open.starts_with("pause")) {
        pm.showPausePanel();
        // Index 5 is the character after "pause": "pause2" gives '2' - '0' = 2, while plain
        // "pause" has size 5 and selects no tab.
        if (m_options.open.size() > 5) pm.player_info_tab_event(m_options.open[5] - '0');
    }
    if (!m_options.screenshot.empty()) {
        std::string error;
        if (!m_app.run_and_capture(m_options.after, m_options.screenshot, error)) {
            std::cerr << "chipstorm: screenshot failed: " << error << "\n";
            return 1;
        }
        return 0;
    }
    m_app.run();
    return 0;
}

}  // namespace chipstorm
