// The home tab: one chapter (or epic chapter) at a time, paging, the banners,
// the play button with its battery check, and the resume question.
#include <string>

#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/home_page.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

constexpr int normal_battery_cost = 10;
constexpr int epic_battery_cost = 20;
constexpr int epic_opens_at = 20;
// Compared with a strict "greater than", so the banner first shows at 13, while epic_opens_at is
// inclusive and already holds at 20.
constexpr int bc_banner_after = 12;

// A table that is not loaded counts as empty, which keeps waves_of from indexing it and leaves
// both next_shown and placeholder false.
int count_of(const std::optional<chapterInformData>& m_list) {
    return m_list ? static_cast<int>(m_list->chapters.size()) : 0;
}

int waves_of(const std::optional<chapterInformData>& m_list, int m_i) {
    return m_i >= 0 && m_i < count_of(m_list) ? static_cast<int>(m_list->chapters[m_i].waves.size()) : 0;
}

// An index outside the saved list reads as 0, the same value as a locked chapter, so a record
// shorter than the chapter table shows its extra chapters locked.
int opened(const std::vector<int>& m_list, int m_i) {
    return m_i >= 0 && m_i < static_cast<int>(m_list.size()) ? m_list[static_cast<std::size_t>(m_i)] : 0;
}

}  // namespace

// Fills reward slots 2 and 3 with the battle's double-result and revive actions. If either manager
// is absent, neither slot is set.
void MurvaneManager::init_battle_entry() {
    auto* play = pM.get();
    auto* ads = applovinM.get();
    if (!play || !ads) return;
    auto pm = play->handle_as<PlayManager>();
    // The callbacks hold a handle instead of the raw pointer and resolve it when the reward
    // arrives; if the play manager is gone by then, the reward does nothing.
    ads->mainM.rewards[2] = [pm] {
        if (auto* p = pm.get()) p->get_result_reward2x();
    };
    ads->mainM.rewards[3] = [pm] {
        if (auto* p = pm.get()) p->revive_event();
    };
}

// Rebuilds the whole card from the player record. The paging and epic buttons only change the
// record and then call this, so the record stays the single source for what the tab shows. The
// banners and the epic controls are refreshed at the end, in both modes.
void MurvaneManager::refresh_chapter_panel() {
    auto* page = homePage.get();
    if (!dM || !page) return;
    const auto& texts = dM->uILanguageData;
    PlayerData& rec = dM->myPlayerData;
    ChapterCard card;
    if (!rec.epic_flag) {
        const int i = rec.current_chapter;
        const int n = count_of(dM->chapterInformData);
        card.header = format_text(text_entry(texts.ui_script, 0), {std::to_string(i + 1)});
        card.title = text_entry(texts.chapter_title, i);
        card.content = text_entry(texts.chapter_content, i);
        card.card_sprite = "ui/chapter_card";
        card.inner_sprite = "monsters/boss_" + std::to_string(i);
        // A cleared chapter shows its boss, the others a silhouette.
        card.inner_color =
            i < dM->get_latest_opened_chapter() ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        // The saved number has two uses: here it is the wave count shown against the chapter's
        // total, and below a 0 means the chapter is locked.
        card.wave_line =
            format_text(text_entry(texts.ui_script, 1), {std::to_string(opened(rec.chapter_opened, i)),
                                                         std::to_string(waves_of(dM->chapterInformData, i))});
        card.locked = opened(rec.chapter_opened, i) == 0;
        // Opens the novice guide once: the quest moves from -1 to 0 here, so later refreshes skip
        // it. All three new_* values must be -1 as well; otherwise it waits for a later refresh.
        if (new_chapter == -1 && new_chipset == -1 && new_content == -1 && rec.current_novice_quest == -1) {
            rec.current_novice_quest = 0;
            set_shown(novice_guide_panel, true);
        }
        card.prev_shown = i > 0;
        // Paging forward needs the present chapter to be open, so a player can look at the first
        // locked chapter but not beyond it. On the last entry the next button goes and the
        // placeholder is set instead.
        card.next_shown = opened(rec.chapter_opened, i) > 0 && i < n - 1;
        card.placeholder = i == n - 1;
        // For display only; playGame picks the cost again from the same constants by epic_flag, so
        // a new cost has to be changed in both places.
        card.battery_cost = normal_battery_cost;
        page->show_card(card);
        page->show_epic_marker(false);
    } else {
        const int e = rec.current_epic;
        const int m = count_of(dM->epicInformData);
        card.header = format_text(text_entry(texts.ui2_script, 65), {std::to_string(e + 1)});
        // Epic titles start at entry 70 and contents at 80, so epic index 2 reads 72 and 82. That
        // leaves room for ten epics before a title index would run into the contents.
        card.title = text_entry(texts.ui2_script, e + 70);
        card.content = text_entry(texts.ui2_script, e + 80);
        card.card_sprite = "ui/chapter_card";
        // A negative skin index falls back to body 0.
        card.inner_sprite = "robot/body_" + std::to_string(std::max(rec.current_skin, 0));
        card.inner_scale = 0.42f;
        card.wave_line = format_text(
            text_entry(texts.ui_script, 1),
            {std::to_string(opened(rec.epic_opened, e)), std::to_string(waves_of(dM->epicInformData, e))});
        card.locked = opened(rec.epic_opened, e) == 0;
        card.prev_shown = e > 0;
        card.next_shown = opened(rec.epic_opened, e) > 0 && e < m - 1;
        card.placeholder = e == m - 1;
        card.battery_cost = epic_battery_cost;
        page->show_card(card);
        page->show_epic_marker(!card.locked);
    }
    refresh_chapter_banner();
    refresh_epic_mode();
}

// Each mode keeps its own index in the record, so switching back returns to the chapter last
// viewed there.
void MurvaneManager::epic_btn_event(int m_target_flag) {
    if (!dM) return;
    dM->myPlayerData.epic_flag = m_target_flag != 0;
    refresh_chapter_panel();
}

void MurvaneManager::next_chapter_btn_event() {
    if (!dM) return;
    play_click();
    // The conditional yields a reference, so the step lands on the index of the mode in use. The
    // range is kept by the card's next_shown and prev_shown flags, not here.
    auto& rec = dM->myPlayerData;
    (rec.epic_flag ? rec.current_epic : rec.current_chapter) += 1;
    refresh_chapter_panel();
}

void MurvaneManager::prev_chapter_btn_event() {
    if (!dM) return;
    play_click();
    auto& rec = dM->myPlayerData;
    (rec.epic_flag ? rec.current_epic : rec.current_chapter) -= 1;
    refresh_chapter_panel();
}

void MurvaneManager::refresh_epic_mode() {
    if (auto* page = homePage.get(); page && dM)
        page->show_epic_controls(dM->get_latest_opened_chapter() >= epic_opens_at,
                                 dM->myPlayerData.epic_flag);
}

// Decides the home banners from the latest opened chapter, the growth fund claims and the stored
// offer expiry.
void MurvaneManager::refresh_chapter_banner() {
    auto* page = homePage.get();
    if (!dM || !page) return;
    const PlayerData& rec = dM->myPlayerData;
    const int latest = dM->get_latest_opened_chapter();
    bool unclaimed = false;
    bool claimable = false;
    if (dM->gameInform) {
        const auto& steps = dM->gameInform->growth_fund_data;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            // A step past the end of the saved flags counts as unclaimed. With targets 5 and 10,
            // the first claimed and the latest chapter 7, the banner shows without its dot,
            // because 10 is not reached yet.
            const bool claimed = k < rec.growth_fund_get_flag.size() && rec.growth_fund_get_flag[k];
            if (claimed) continue;
            unclaimed = true;
            if (steps[k].target_value <= latest) claimable = true;
        }
    }
    set_shown(page->gp_banner, latest > 1 && unclaimed);
    set_shown(page->gp_alert_dot, latest > 1 && claimable);
    bool offer = false;
    // The offer stays hidden when the clock is offline or the expiry is unset or does not parse.
    // gp_expire_time is written only after a successful parse and otherwise keeps its earlier
    // value.
    if (!clock_offline() && !rec.expire_garilla_price_time.empty()) {
        if (auto expiry = parse_lenient_date_time(rec.expire_garilla_price_time)) {
            gp_expire_time = *expiry;
            offer = clock_now() < *expiry;
        }
    }
    set_shown(page->offer_banner, offer);
    set_shown(page->bc_banner, latest > bc_banner_after);
}

void MurvaneManager::selectchapter(int m_target) {
    hide_main_panel();
    if (dM) dM->myPlayerData.current_chapter = m_target;
}

void MurvaneManager::showLoadConfirmPanel() {
    set_shown(loadconfirmPanel, true);
}

void MurvaneManager::loadConfirmYes() {
    play_click();
    // The run goes on in the chapter it was saved in, whatever the tab shows.
    if (dM) {
        auto& rec = dM->myPlayerData;
        (rec.epic_flag ? rec.current_epic : rec.current_chapter) = rec.player1_data.current_chapter;
    }
    // Must be set before playGame, which hands the flag to initPlay. Resuming pays the battery
    // cost like a new run, and the question closes only once that is paid.
    load_confirm_flag = true;
    playGame();
}

// Only closes the question and clears the flag; the player still has to press play to start a run.
void MurvaneManager::loadConfirmNo() {
    play_click();
    load_confirm_flag = false;
    set_shown(loadconfirmPanel, false);
}

void MurvaneManager::playGame() {
    auto* play = pM.get();
    if (!dM || !play) return;
    PlayerData& rec = dM->myPlayerData;
    const int cost = rec.epic_flag ? epic_battery_cost : normal_battery_cost;
    // With 15 points an ordinary chapter starts and leaves 5, while an epic one needs 20, so the
    // alert and the charge panel open and nothing has been changed yet.
    if (rec.battery < cost) {
        show_alert(text_entry(dM->uILanguageData.ui_script, 4));
        show_charge_battery_panel();
        return;
    }
    change_battery(-cost);
    set_shown(loadconfirmPanel, false);
    set_shown(playPanel, true);
    set_shown(playWorldObj, true);
    hide_main_panel();
    // The tutorial's run would start here while tut_state is 0; until it exists the chapter does.
    play->initPlay(load_confirm_flag, false, false);
    // Runs started while tut_state is 0 do not count towards the achievement.
    if (rec.tut_state != 0) rec.achieve_current_cnt[ACHIEVE_ID::PLAY_CHAPTER_CNT] += 1;
    // The list maps a chapter index to its track. Without the table, or with a chapter outside it,
    // no battle music is requested.
    const auto* bgm = dM->gameInform ? &dM->gameInform->chapter_bgm_index : nullptr;
    if (auto* sm = SoundManager::Instance();
        sm && bgm && rec.current_chapter >= 0 && rec.current_chapter < static_cast<int>(bgm->size()))
        sm->PlayBattleBGM((*bgm)[static_cast<std::size_t>(rec.current_chapter)]);
}

}  // namespace chipstorm
