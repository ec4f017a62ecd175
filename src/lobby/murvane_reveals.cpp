// The reveal chain after a first clear: the next chapter, then the new chipset
// and drone, then the new feature; each close moves along the chain.
#include <string>

#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/reveal_panel.hpp"
#include "platform/core/device.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

void set_sprite(const engine::Handle<engine::Image>& m_image, const std::string& m_sprite) {
    if (auto* img = m_image.get()) img->set_sprite(m_sprite);
}

// Gives an empty handle when the panel is gone, which set_shown ignores.
LobbyObj object_of(const engine::Handle<RevealPanel>& m_panel) {
    auto* panel = m_panel.get();
    return panel ? panel->game_object().handle() : LobbyObj{};
}

// The chipset's own icon, as the chipset tab shows it.
std::string chipset_icon(int m_id) {
    // A negative id, which means no chipset is pending, falls back to the picture of chipset 0.
    return "chipsets/chipset_" + std::to_string(m_id < 0 ? 0 : m_id);
}

// What the new-content panel shows for one code: title and content are entry numbers in the text
// list that list selects, and picture is a sprite name.
struct ContentReveal {
    int list;  // ui2_script, or drone_name for the boss challenge
    int title;
    int content;
    const char* picture;
};

// Code 4 is the one case that reads from drone_name: it gives entries 59 and 60 with the picture
// of boss 0. Any code without a case of its own, 3 included, gets the star icon and entries 38 and
// 39.
ContentReveal content_reveal(int m_code) {
    switch (m_code) {
        case 0:
            return {0, 34, 35, "robot/body_1"};
        case 1:
            return {0, 32, 33, "ui/icon_germanium"};
        case 4:
            return {1, 59, 60, "monsters/boss_0"};
        case 2:
            return {0, 36, 37, "ui/icon_carbon"};
        default:
            return {0, 38, 39, "ui/icon_star"};
    }
}

// Timeline after the two opening frames: elements 0 and 1 at once, 2 at 0.7 s, 3 at 1.0 s, 4 at
// 1.7 s and 5 at 2.4 s. The panel is looked up again at each step because it may disappear during
// a wait.
engine::Routine chapter_reveal(engine::Handle<RevealPanel> m_panel) {
    co_await engine::next_frame();
    co_await engine::next_frame();
    const std::pair<int, float> steps[] = {{1, 0.7f}, {2, 0.3f}, {3, 0.7f}, {4, 0.7f}};
    if (auto* p = m_panel.get()) p->show_element(0);
    for (const auto& [element, wait] : steps) {
        if (auto* p = m_panel.get()) p->show_element(element);
        co_await engine::wait_seconds(wait);
    }
    if (auto* p = m_panel.get()) p->show_element(5);
}

// The elements do not come in number order: 2 at 0.5 s, 1 at 1.0 s, 0 at 1.25 s, 3 and 4 together
// at 1.75 s, and 5 at 2.25 s.
engine::Routine chipset_reveal(engine::Handle<RevealPanel> m_panel) {
    const std::pair<int, float> steps[] = {{2, 0.5f}, {1, 0.25f}, {0, 0.5f}, {3, 0.0f}, {4, 0.5f}};
    co_await engine::wait_seconds(0.5f);
    for (const auto& [element, wait] : steps) {
        if (auto* p = m_panel.get()) p->show_element(element);
        // A wait of zero skips the suspension altogether, so the next element appears in the same
        // frame.
        if (wait > 0) co_await engine::wait_seconds(wait);
    }
    if (auto* p = m_panel.get()) p->show_element(5);
}

// After one frame elements 0, 1 and 2 appear together, then 3 at 0.3 s, 4 at 1.0 s and 5 at 1.7 s.
engine::Routine content_reveal_motion(engine::Handle<RevealPanel> m_panel) {
    co_await engine::next_frame();
    const std::pair<int, float> steps[] = {{0, 0.0f}, {1, 0.0f}, {2, 0.3f}, {3, 0.7f}, {4, 0.7f}};
    for (const auto& [element, wait] : steps) {
        if (auto* p = m_panel.get()) p->show_element(element);
        if (wait > 0) co_await engine::wait_seconds(wait);
    }
    if (auto* p = m_panel.get()) p->show_element(5);
}

}  // namespace

// new_chapter stays set while the panel is open and is cleared by hide_new_chapter. Counting is
// from 0: a value of 3 puts "4" in the heading and shows boss_3.
void MurvaneManager::show_new_chapter_panel() {
    auto* panel = newChapterReveal.get();
    if (!dM || !panel || new_chapter < 0) return;
    play_fx(&AudioClips::new_content);
    hide_main_panel();
    set_shown(object_of(newChapterReveal), true);
    // All elements must be hidden before the routine starts, since it only ever shows them, one
    // after another.
    panel->hide_elements();
    const auto& texts = dM->uILanguageData;
    set_text(panel->heading_text,
             format_text(text_entry(texts.ui_script, 0), {std::to_string(new_chapter + 1)}));
    set_text(panel->title_text, text_entry(texts.chapter_title, new_chapter));
    set_text(panel->content_text, text_entry(texts.chapter_content, new_chapter));
    set_sprite(panel->picture_image, "monsters/boss_" + std::to_string(new_chapter));
    start_routine(chapter_reveal(newChapterReveal));
}

// One panel serves both kinds: type 0 fills it from new_chipset, any other type from new_drone.
// The id is cleared as soon as the panel is filled, so that hide_new_chipset can tell what is
// still waiting.
void MurvaneManager::show_new_chipset_drone(int m_type) {
    auto* panel = newChipsetReveal.get();
    if (!dM || !panel) return;
    const auto& texts = dM->uILanguageData;
    hide_main_panel();
    set_shown(object_of(newChipsetReveal), true);
    if (m_type == 0) {
        set_sprite(panel->frame_image, "ui/grade_0");
        set_sprite(panel->icon_image, chipset_icon(new_chipset));
        set_text(panel->kind_text, "CHIPSET");
        set_text(panel->heading_text, text_entry(texts.ui2_script, 96));
        set_text(panel->title_text, text_entry(texts.chipset_name, new_chipset));
        set_text(panel->content_text, text_entry(texts.chipset_content, new_chipset));
        // Cleared only after its last use above. Left set, it would make show_main_panel reveal
        // the same chipset again on the next return to the lobby.
        new_chipset = -1;
    } else {
        set_sprite(panel->frame_image, "ui/grade_1");
        set_sprite(panel->icon_image, "robot/drone_" + std::to_string(std::max(new_drone, 0)));
        set_text(panel->kind_text, "DRONE");
        set_text(panel->heading_text, text_entry(texts.ui2_script, 97));
        set_text(panel->title_text, text_entry(texts.drone_name, new_drone));
        set_text(panel->content_text, text_entry(texts.drone_content, new_drone));
        // hide_new_chipset opens the drone reveal while new_drone is 0 or more, so without this
        // reset closing the panel would bring the same drone back each time.
        new_drone = -1;
        // Leaves a note for hide_new_chipset, which deals with the review request once the player
        // closes the drone reveal.
        review_timing = true;
    }
    play_fx(&AudioClips::new_content);
    panel->hide_elements();
    start_routine(chipset_reveal(newChipsetReveal));
}

// Does not test new_content itself: the callers open this panel only when it is 0 or more, and a
// negative value would show the default entry.
void MurvaneManager::show_new_content_panel() {
    auto* panel = newContentReveal.get();
    if (!dM || !panel) return;
    play_fx(&AudioClips::new_content);
    hide_main_panel();
    set_shown(object_of(newContentReveal), true);
    panel->hide_elements();
    const auto& texts = dM->uILanguageData;
    const ContentReveal c = content_reveal(new_content);
    // Only the title and content follow the chosen list; the heading comes from ui2_script for
    // every code.
    const auto& list = c.list == 0 ? texts.ui2_script : texts.drone_name;
    set_text(panel->heading_text, text_entry(texts.ui2_script, 31));
    set_text(panel->title_text, text_entry(list, c.title));
    set_text(panel->content_text, text_entry(list, c.content));
    set_sprite(panel->picture_image, c.picture);
    start_routine(content_reveal_motion(newContentReveal));
}

void MurvaneManager::hide_new_chapter() {
    play_fx(&AudioClips::ui_click);
    set_shown(object_of(newChapterReveal), false);
    // The main panel comes back even if another reveal follows, because each reveal hides it again
    // as it opens.
    set_shown(mainPanel, true);
    set_shown(ui_bg_effect_obj, true);
    new_chapter = -1;
    // A chipset goes before new content. If both wait, new_content stays set and hide_new_chipset
    // picks it up later.
    if (new_chipset >= 0) {
        show_new_chipset_drone(0);
    } else if (new_content >= 0) {
        show_new_content_panel();
    }
}

// Closes the chipset and the drone reveal alike. With both pending, the first close reopens the
// panel for the drone, and the second goes on to the new content.
void MurvaneManager::hide_new_chipset() {
    play_fx(&AudioClips::ui_click);
    set_shown(object_of(newChipsetReveal), false);
    set_shown(mainPanel, true);
    set_shown(ui_bg_effect_obj, true);
    // A quest value of -1 means the guide has not been offered yet. Moving it to 0 here keeps
    // later closes from opening the guide again.
    if (dM && dM->myPlayerData.current_novice_quest == -1) {
        dM->myPlayerData.current_novice_quest = 0;
        set_shown(novice_guide_panel, true);
    }
    if (review_timing) {
        // Cleared before the conditions are checked, so one drone reveal leads to at most one
        // request, whatever the platform.
        review_timing = false;
        // Only a phone has the store's review flow to offer; on the desktop the settings'
        // Rate Us button opens the store page, and no pop-up stands in for the flow.
        if (dM && !dM->myPlayerData.did_review && device().platform() != engine::DevicePlatform::desktop)
            config_reviewBtn();
    }
    if (new_drone >= 0) {
        show_new_chipset_drone(1);
    } else if (new_content >= 0) {
        show_new_content_panel();
    }
}

void MurvaneManager::hide_new_content() {
    play_fx(&AudioClips::ui_click);
    set_shown(object_of(newContentReveal), false);
    set_shown(mainPanel, true);
    set_shown(ui_bg_effect_obj, true);
    // Ends the chain. Until this reset show_main_panel would open the same reveal again.
    new_content = -1;
}

}  // namespace chipstorm
