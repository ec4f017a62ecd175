/*
 * Turns the state of the running scene into stick and pointer input, one frame at a time.
 * begin_frame sets the stick, then finishes a tap, waits for the screens to settle, or asks choose
 * for the next button and presses it. choose goes through the screens in a fixed priority, and
 * several branches return null on purpose so that a screen on top holds back those under it.
 * Panels and buttons are looked up afresh for each decision; the tap in progress, the settle count
 * and the loaded policy carry over between frames.
 */
#include "lobby/loop_bot.hpp"

#include "battle/battle_bot.hpp"
#include "battle/battle_end_panels.hpp"
#include "battle/event_panel.hpp"
#include "battle/levelup_select_panel.hpp"
#include "battle/play_manager.hpp"
#include "battle/sim_bot_policy.hpp"
#include "data/data_manager.hpp"
#include "lobby/home_page.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/reveal_panel.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace chipstorm {

namespace {

// Frames left for the screens to react before the next tap.
constexpr int kSettleFrames = 3;

bool up(const engine::GameObject* m_obj) {
    return m_obj && m_obj->active_in_hierarchy();
}

// Tells whether the button is shown and clickable, not whether something covers it; begin_frame
// checks that with tap_point before pressing.
engine::Button* usable(const engine::Handle<engine::Button>& m_btn) {
    auto* b = m_btn.get();
    return b && up(&b->game_object()) && b->can_click() ? b : nullptr;
}

// Null while the panel is hidden, so a non-null result also means that its screen is up.
template <class T>
T* panel_of(const engine::Handle<engine::GameObject>& m_obj) {
    auto* obj = m_obj.get();
    return up(obj) ? obj->get_component<T>() : nullptr;
}

std::string path_of(const engine::GameObject& m_obj) {
    std::string path = m_obj.name();
    for (const auto* p = m_obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

engine::Button* LoopBot::first_button(const engine::GameObject* m_panel) const {
    if (!up(m_panel)) return nullptr;
    engine::Vec2 at;
    // Covered buttons are passed over here, so a panel under a pop-up yields the next reachable
    // button or none.
    for (auto* b : m_panel->get_components_in_children<engine::Button>(false))
        if (up(&b->game_object()) && b->can_click() && tap_point(*b, at)) return b;
    return nullptr;
}

// The level-up item and the event choice the policy file ranks first, as the headless sim takes them.
engine::Button* LoopBot::policy_choice(const PlayManager& m_pm) const {
    // Without a loaded policy, choose falls back to the first reachable button of the offer.
    if (!policy_loaded_) return nullptr;
    if (auto* view = m_pm.levelup_shown() ? panel_of<LevelupSelectPanel>(m_pm.levelupSelectPanel) : nullptr) {
        // The lowest rank wins and a tie keeps the earlier slot: ranks 4, 2, 2 pick slot 1.
        int best = 0;
        for (int i = 1; i < m_pm.levelup_shown_count(); ++i)
            if (choices_.rank(m_pm.levelup_select_index[i]) < choices_.rank(m_pm.levelup_select_index[best]))
                best = i;
        const auto slot = static_cast<std::size_t>(best);
        if (slot < view->levelup_select_item_trs.size())
            if (auto* b = first_button(view->levelup_select_item_trs[slot].get())) return b;
    }
    if (auto* view = m_pm.event_shown() ? panel_of<EventPanel>(m_pm.event_panel) : nullptr;
        view && m_pm.current_select_event_num < 0) {
        // Reached only while no choice has been made; once current_select_event_num is 0 or more,
        // choose presses whatever button the event panel still offers.
        const auto choice = static_cast<std::size_t>(choices_.event_choice(m_pm.current_event_num));
        if (choice < view->choice_btns.size())
            if (auto* b = first_button(view->choice_btns[choice].get())) return b;
    }
    return nullptr;
}

LoopBot::LoopBot(engine::Scene& m_scene, LoopBotPolicy m_policy) : policy(m_policy), scene_(m_scene) {}

// Looks at root objects only and runs again on each call, so no pointer to the lobby is kept.
MurvaneManager* LoopBot::lobby() const {
    for (engine::GameObject* root : scene_.roots())
        if (auto* m = root->get_component<MurvaneManager>()) return m;
    return nullptr;
}

engine::Button* LoopBot::choose() const {
    MurvaneManager* m = lobby();
    PlayManager* pm = m ? m->pM.get() : nullptr;
    if (!m || !pm || !m->dM) return nullptr;
    const PlayerData& rec = m->dM->myPlayerData;
    // A message goes first because it can lie over any screen handled below.
    if (auto* b = first_button(m->alertPanel.get())) return b;
    if (m->revive_ads_ing) return nullptr;
    if (auto* revive = panel_of<RevivePanel>(pm->gameover_revive_panel)) {
        // With revival off, the run is given up here instead of waiting on the offer.
        if (!policy.revive) return usable(revive->retire_btn);
        if (auto* vip = usable(revive->vip_btn)) return vip;
        // From 200 rubies the ruby button is tried; with 199, or when that button can't be
        // clicked, the advertisement is next.
        if (rec.ruby >= 200)
            if (auto* ruby = usable(revive->ruby_btn)) return ruby;
        if (auto* ads = usable(revive->ads_btn)) return ads;
        return nullptr;  // the advertisement is loading
    }
    for (const auto* panel : {&pm->gameover_result_panel, &pm->chapter_clear_panel})
        if (auto* result = panel_of<ResultPanel>(*panel)) {
            // Null until the button row is shown. With collect off the bot stays on the result
            // screen.
            if (!policy.collect || !up(result->button_row.get())) return nullptr;
            return rec.vip_flag ? usable(result->vip_btn) : usable(result->collect_btn);
        }
    for (const auto* reveal : {&m->newChapterReveal, &m->newChipsetReveal, &m->newContentReveal})
        if (auto* r = reveal->get(); r && up(&r->game_object())) return usable(r->close_btn);
    // The battery a run needs here: with 15 left, a normal player closes the charge screen while
    // an epic one goes for the advertisement.
    const int cost = rec.epic_flag ? 20 : 10;
    if (auto* charge = m->chargeBatteryPanel.get(); charge && up(&charge->game_object())) {
        if (rec.battery >= cost) return usable(charge->close_btn);
        if (auto* ads = usable(charge->ads_btn)) return ads;
        return nullptr;
    }
    if (up(m->loadconfirmPanel.get())) {
        auto* confirm = m->loadconfirmPanel.get();
        auto* btn = confirm->find(policy.resume ? "frame/resume_btn" : "frame/new_btn");
        return btn ? usable(btn->get_component<engine::Button>()->handle_as<engine::Button>()) : nullptr;
    }
    // While the robot exists the home tab below is never considered, so no second run is started
    // from inside a battle.
    if (pm->player1_obj) {
        if (pm->pause_shown()) {
            auto* resume = pm->pausePanel ? pm->pausePanel->find("popup/resume_btn") : nullptr;
            return resume ? first_button(resume) : nullptr;
        }
        if (auto* b = policy_choice(*pm)) return b;
        for (const ObjHandle* offer : {&pm->levelupSelectPanel, &pm->new_artifact_panel, &pm->event_panel})
            if (auto* b = first_button(offer->get())) return b;
        return nullptr;
        return nullptr;
    }
    auto* home = m->homePage.get();
    if (policy.play && home && up(m->mainPanel.get()) && up(&home->game_object()))
        return usable(home->play_btn);
    return nullptr;
}

bool LoopBot::tap_point(engine::Button& m_button, engine::Vec2& m_at) const {
    auto* rt = m_button.game_object().get_component<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    // From here m_at is written even when the result is false; use it only after true.
    if (!canvas) return false;
    m_at = canvas->canvas_to_screen(rt->rect().center());
    // Only where the button itself would take the touch.
    engine::GameObject* top = engine::ui_input_system(scene_).hit(m_at);
    // The topmost hit may be a child of the button, so the search goes upwards to the nearest
    // Button.
    return top && top->get_component_in_parent<engine::Button>() == &m_button;
}

void LoopBot::begin_frame(engine::Input& m_input) {
    MurvaneManager* m = lobby();
    PlayManager* pm = m ? m->pM.get() : nullptr;
    // The resources are reached through the battle manager's _dM, so loading waits for it and then
    // happens once.
    if (!policy_loaded_ && pm && pm->_dM) {
        choices_ = SimBotPolicy::load(pm->_dM->resources());
        steer_.policy = choices_.steer;
        policy_loaded_ = true;
    }
    if (policy.steer && pm && pm->player1_obj && pm->play_flag && !pm->clear_flag && !pm->pause_flag) {
        m_input.set_stick(steer_.stick(*pm));
    } else {
        // Centres the stick so that the last battle direction doesn't stay in force during a pause
        // or on the result screen.
        m_input.set_stick({});
    }
    // A tap pressed in frame n is released in n + 1 at the same point; frames n + 2 to n + 4
    // settle, and the next press comes in n + 5 at the earliest.
    if (pressed_) {
        m_input.pointer_up(tap_at_);
        pressed_ = false;
        settle_frames_ = kSettleFrames;
        return;
    }
    if (settle_frames_ > 0) {
        --settle_frames_;
        return;
    }
    engine::Button* target = policy.tap ? choose() : nullptr;
    // A covered target is simply dropped and chosen again next frame, when the covering screen may
    // be gone.
    if (!target || !tap_point(*target, tap_at_)) return;
    m_input.pointer_down(tap_at_);
    pressed_ = true;
    last_tap_ = path_of(target->game_object());
}

}  // namespace chipstorm
