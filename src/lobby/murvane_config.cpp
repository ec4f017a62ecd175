// The settings tab: account, sound and number switches, the joystick mode,
// review and community buttons, the user id, and the comfort options kept in
// their own file. Every switch takes effect at once and is saved at once.
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/config_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/core/device.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text_scale.hpp"
#include "presentation/accessibility_settings.hpp"
#include "presentation/cue_tint.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Opacity of the joystick when it is shown at all; refresh_pad uses 0 for the hidden mode.
constexpr float pad_opacity = 0.77f;

}  // namespace

// Returns the scene's device service and installs a default one on first use, so callers never
// deal with a missing device. The reference outlives the local pointer only because the scene
// holds the service.
engine::Device& MurvaneManager::device() {
    if (auto* found = scene().service<engine::Device>()) return *found;
    auto made = std::make_shared<engine::Device>();
    scene().set_service<engine::Device>(made);
    return *made;
}

// Same find-or-create pattern as device(): a scene without the service starts from
// default-constructed settings.
AccessibilitySettings& MurvaneManager::accessibility() {
    if (auto* found = scene().service<AccessibilitySettings>()) return *found;
    auto made = std::make_shared<AccessibilitySettings>();
    scene().set_service<AccessibilitySettings>(made);
    return *made;
}

// Builds a complete ConfigView from the record, the sign-in state and the comfort options, then
// hands it over in one redraw. Handlers change the data first and call this afterwards; without a
// panel or data manager it does nothing.
void MurvaneManager::refresh_config_panel() {
    auto* panel = configPanel.get();
    if (!panel || !dM) return;
    const auto& texts = dM->uILanguageData;
    const auto& record = dM->myPlayerData;
    const auto script = [&](int m_entry) { return text_entry(texts.ui_script, m_entry); };
    const auto* firebase = firebaseM.get();

    ConfigView view;
    view.signed_in = firebase && firebase->signed_in();
    // The last provider in the list decides. A signed-in user with an empty list also counts as
    // Apple, while a signed-out one never does.
    view.apple_provider =
        view.signed_in && (firebase->providers.empty() || firebase->providers.back() != "google.com");
    view.ios = device().platform() == engine::DevicePlatform::ios;
    view.in_app_review = device().platform() != engine::DevicePlatform::desktop;
    // The hook is optional; when it is not set, the view is simply not Korean.
    view.korean = dM->hooks.system_language && dM->hooks.system_language() == SystemLanguage::Korean;
    view.user_id_line =
        view.signed_in ? format_text(script(6), {firebase->user_id()}) : text_entry(texts.ui2_script, 68);
    view.account_title = script(5);
    view.version = device().app_version();
    // Each switch carries its state and the label for that state: music uses entry 7 when on and 8
    // when off.
    view.music = {record.musicOn, script(record.musicOn ? 7 : 8)};
    view.sound = {record.soundOn, script(record.soundOn ? 9 : 10)};
    view.status = {record.statusOn, script(record.statusOn ? 11 : 12)};
    static const int pad_labels[] = {58, 57, 56};
    // The clamp keeps a saved value outside 0 to 2 from indexing past the three labels. Mode 0
    // takes entry 58 and counts as off; mode 2 takes entry 56 and counts as on.
    const int pad = std::clamp(record.pad_type, 0, 2);
    view.pad = {pad > 0, text_entry(texts.ui2_script, pad_labels[pad])};

    // Comfort options: ui3_obj 30 heading, then ON / OFF pairs and the three text sizes.
    const auto& o = accessibility().options();
    // The OFF text sits directly after its ON text, so one number names the pair: flash reduction
    // reads entry 33 when on and 34 when off.
    const auto comfort = [&](bool m_on, int m_on_entry) {
        return ConfigView::Switch{m_on, text_entry(texts.ui3_obj, m_on ? m_on_entry : m_on_entry + 1)};
    };
    // The order must match the targets of config_comfort_btn: shake 0, flash 1, palette 2, and the
    // text size appended below as 3.
    view.comfort = {comfort(o.screen_shake, 31), comfort(o.reduce_flash, 33), comfort(o.safe_palette, 35)};
    // Sizes map to steps by threshold, so a value between two sizes takes the lower one: 100 gives
    // step 0 and entry 37, 120 gives step 1 and entry 38, 130 gives step 2 and entry 39.
    const int size_step = o.text_size >= 130 ? 2 : o.text_size >= 115 ? 1 : 0;
    view.comfort.push_back({size_step > 0, text_entry(texts.ui3_obj, 37 + size_step)});
    panel->redraw(view);
}

void MurvaneManager::config_musicBtn() {
    dM->myPlayerData.musicOn = !dM->myPlayerData.musicOn;
    // Takes no argument, so the flag has to be flipped in the record before this call.
    refresh_sound_bgm();
    config_switched();
}

void MurvaneManager::config_soundBtn() {
    dM->myPlayerData.soundOn = !dM->myPlayerData.soundOn;
    refresh_sound_bgm();
    config_switched();
}

void MurvaneManager::config_statusBtn() {
    dM->myPlayerData.statusOn = !dM->myPlayerData.statusOn;
    config_switched();
}

void MurvaneManager::config_vpadBtn() {
    auto& record = dM->myPlayerData;
    // Cycles 0, 1, 2 and back to 0; a saved value above 2 also returns to 0.
    record.pad_type = record.pad_type + 1 >= 3 ? 0 : record.pad_type + 1;
    refresh_pad();
    config_switched();
}

// Saved at once: a switch must not be lost when the app is closed right after it.
void MurvaneManager::config_switched() {
    refresh_config_panel();
    play_click();
    dM->savePlayerData();
}

// Applies the saved mode to the joystick. Mode 0 or lower hides it through zero opacity alone; the
// object is not deactivated here. The clamp matches the one in refresh_config_panel, so label and
// stick agree on an out-of-range value.
void MurvaneManager::refresh_pad() {
    auto* stick = joystick.get();
    if (!stick || !dM) return;
    const int pad = dM->myPlayerData.pad_type;
    stick->set_pad_type(std::clamp(pad, 0, 2));
    stick->set_opacity(pad <= 0 ? 0.0f : pad_opacity);
}

void MurvaneManager::config_languageBtn() {
    play_click();
}

void MurvaneManager::config_patch_btn() {
    if (auto* panel = configPanel.get()) device().open_url(panel->community_url);
}

void MurvaneManager::config_reviewBtn() {
    play_click();
    dM->myPlayerData.did_review = true;
    // The flag is raised inside the routine, so once a request has started, later presses only
    // click and mark the record.
    if (!android_reviewing) start_routine(ReqeustReviews());
}

void MurvaneManager::config_reviewBtn2() {
    play_click();
    dM->myPlayerData.did_review = true;
    if (auto* panel = configPanel.get()) device().open_url(panel->store_url);
}

engine::Routine MurvaneManager::ReqeustReviews() {
    engine::log_message("review start");
    android_reviewing = true;
    // No store review library is linked into this build: the request fails, and
    // further requests are ignored until the app restarts.
    engine::log_message("review: no in-app review flow on this platform");
    // This is the only coroutine keyword in the body; without it the function would be a plain one
    // that lacks a return value.
    co_return;
}

void MurvaneManager::copy_id() {
    device().set_clipboard_text(dM->myPlayerData.user_id);
    play_click();
}

void MurvaneManager::google_login() {
    begin_login("Google");
}

void MurvaneManager::apple_login() {
    begin_login("Apple");
}

// Shared path of both sign-in buttons. inLogining refuses a second attempt while one is open, and
// the loading panel follows the same flag.
void MurvaneManager::begin_login(const std::string& m_provider) {
    if (inLogining) return;
    inLogining = true;
    set_shown(loading_cloud_panel, true);
    // The desktop has no sign-in service: the attempt ends at once, as a failed one does.
    engine::log_message("Got Unexpected Exception?!? no " + m_provider + " sign-in on this platform");
    // Must run on every way out: with inLogining left set, the guard above would refuse all later
    // attempts and the loading panel would stay up.
    inLoginingEnd();
}

void MurvaneManager::inLoginingEnd() {
    inLogining = false;
    set_shown(loading_cloud_panel, false);
}

// Drops the user and the provider list together, since the settings view reads both. The redraw
// comes last so that it shows the new state, and it runs even without a firebase manager.
void MurvaneManager::logout() {
    if (auto* firebase = firebaseM.get()) {
        firebase->user.reset();
        firebase->providers.clear();
    }
    refresh_config_panel();
}

void MurvaneManager::config_comfort_btn(int m_target) {
    // A copy is edited and handed back through set() below, so the stored options change in one
    // step.
    auto options = accessibility().options();
    switch (m_target) {
        case 0:
            options.screen_shake = !options.screen_shake;
            break;
        case 1:
            options.reduce_flash = !options.reduce_flash;
            break;
        case 2:
            options.safe_palette = !options.safe_palette;
            break;
        default:
            // Steps 100, 115, 130 and back to 100, using the same thresholds as the label: a
            // stored 120 counts as the middle size and goes to 130. Any target other than 0 to 2
            // lands here.
            options.text_size = options.text_size >= 130 ? 100 : options.text_size >= 115 ? 130 : 115;
            break;
    }
    // Has to come before the two calls below, which both read the options again from the service.
    accessibility().set(options);
    apply_accessibility();
    refresh_config_panel();
    play_click();
}

// Pushes the options into the scene: the text scale first, then every colour cue found under the
// scene's roots. It creates the text scale service if there is none yet, so it can be called
// before anything else has set one up.
void MurvaneManager::apply_accessibility() {
    const auto& options = accessibility().options();
    auto* scale = scene().service<engine::TextScale>();
    if (!scale) {
        auto made = std::make_shared<engine::TextScale>();
        scale = made.get();
        scene().set_service<engine::TextScale>(made);
    }
    // The size is a percentage, so 115 becomes 1.15. The cast comes before the division; in
    // integers 115 / 100 would be 1.
    scale->factor = static_cast<float>(options.text_size) / 100.0f;
    for (auto* root : scene().roots()) {
        for (auto* cue : root->get_components_in_children<CueTint>(true)) cue->apply();
    }
}

}  // namespace chipstorm
