/*
 * Plays effects and music through sources held by handle, so a missing source just stays silent.
 * Effect channel 1 is throttled by canPlay, which a short routine reopens; channels 2 and 3 have
 * no throttle. A music request stores its index in a static and its kind in pending_kind_, then
 * cross_fade fades the current track out. When that ends, play_pending_track reads both, starts
 * the clip and fades it in.
 */
#include "presentation/sound_manager.hpp"

#include "platform/anim/tweens.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/random.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {

engine::Handle<SoundManager> SoundManager::_instance;
int SoundManager::current_battle_bgm_index = 0;
int SoundManager::current_main_bgm_index = -1;

namespace {

// Samples stay null and the class does not fill them later; the name alone identifies the track.
std::vector<engine::AudioClip> named_clips(const std::vector<std::string>& m_names) {
    std::vector<engine::AudioClip> clips;
    clips.reserve(m_names.size());
    for (const auto& name : m_names) clips.push_back({name, nullptr});
    return clips;
}

// Unscaled, so a request made while the battle is paused still reaches the new track.
engine::TweenHandle fade_volume(engine::GameObject& m_owner, engine::Handle<engine::AudioSource> m_source,
                                float m_to) {
    // Both lambdas look the handle up on each call, so a source destroyed mid-fade reads as 0 and
    // takes no writes.
    return engine::tween_float(
               m_owner,
               [m_source] {
                   auto* s = m_source.get();
                   return s ? s->volume() : 0.0f;
               },
               [m_source](float m_v) {
                   if (auto* s = m_source.get()) s->set_volume(m_v);
               },
               m_to, SoundManager::bgm_fade_seconds)
        .unscaled();
}

// The manager is held by reference across the wait, which relies on the routine running on that
// same manager.
engine::Routine free_channel_after(SoundManager& m_manager, float m_seconds) {
    co_await engine::wait_seconds(m_seconds);
    m_manager.canPlay = true;
}

}  // namespace

void SoundManager::awake() {
    // A second manager waking while the first lives does not replace it.
    if (!_instance) _instance = handle_as<SoundManager>();
    // With a sound bank the mixer finds each sound by name when it first plays; asking
    // the bank here would render every clip and track on the main thread before the
    // first frame, ahead of the bank's worker.
    fx_clips.resolve(nullptr);
}

void SoundManager::on_enable() {
    // A throttle routine dies with a deactivation; the channel must not stay closed.
    canPlay = true;
}

// A request while the channel is closed is dropped, not queued: of ten hits in one frame one
// sounds, and the channel reopens after the 0.03 s wait. It closes even when au_fx is empty.
void SoundManager::PlayFx(const engine::AudioClip& m_clip) {
    if (!canPlay) return;
    canPlay = false;
    if (auto* fx = au_fx.get()) fx->play_one_shot(m_clip);
    start_routine(free_channel_after(*this, fx_throttle_seconds));
}

void SoundManager::PlayFx2(const engine::AudioClip& m_clip) {
    if (auto* fx = au_fx2.get()) fx->play_one_shot(m_clip);
}

void SoundManager::PlayFx3(const engine::AudioClip& m_clip) {
    if (auto* fx = au_fx3.get()) fx->play_one_shot(m_clip);
}

void SoundManager::PlayMainBGM() {
    PlayMainBGM(-1);
}

void SoundManager::PlayMainBGM(int m_target) {
    current_main_bgm_index = m_target;
    cross_fade(BgmKind::main);
}

void SoundManager::PlayBattleBGM(int m_target) {
    current_battle_bgm_index = m_target;
    cross_fade(BgmKind::battle);
}

void SoundManager::cross_fade(BgmKind m_kind) {
    // Stored ahead of the early returns, because a request during a fade-out counts through this
    // value alone. A lobby request followed 0.2 s later by battle track 2 ends in field_bgms[2],
    // and the lobby track is never started.
    pending_kind_ = m_kind;
    if (!BGM) return;
    // A request during the fade-out only changes what comes next.
    if (fade_out_.active()) return;
    // The fade-in writes the same volume as the fade-out about to start; left running, the two
    // would pull against each other.
    fade_in_.kill();
    // The callback captures a handle instead of this, so a manager destroyed during the fade is
    // not called.
    auto self = handle_as<SoundManager>();
    fade_out_ = fade_volume(game_object(), BGM, 0.0f).on_complete([self] {
        if (auto* s = self.get()) s->play_pending_track();
    });
}

void SoundManager::play_pending_track() {
    // Clearing the handle lets the next request start its own fade-out instead of being taken for
    // one made during this one.
    fade_out_ = {};
    auto* bgm = BGM.get();
    if (!bgm) return;
    const engine::AudioClip* clip = nullptr;
    if (pending_kind_ == BgmKind::main) {
        // The random pick goes into a local, so the static keeps -1 as the request was made.
        int index = current_main_bgm_index;
        if (index == -1 && !main_bgms.empty())
            index = engine::random().range(0, static_cast<int>(main_bgms.size()));
        if (index >= 0 && index < static_cast<int>(main_bgms.size())) clip = &main_bgms[index];
    } else if (current_battle_bgm_index >= 0 &&
               current_battle_bgm_index < static_cast<int>(field_bgms.size())) {
        clip = &field_bgms[current_battle_bgm_index];
    }
    // An index out of range or an empty list arrives here as null; the empty clip then replaces
    // the old track, which would otherwise fade back in.
    bgm->set_clip(clip ? *clip : engine::AudioClip{});
    bgm->play();
    fade_in_ = fade_volume(game_object(), BGM, bgm_volume);
}

// Empty handles are left out, so Mute needs no null check. The raw pointers are meant for
// immediate use, not for keeping.
std::vector<engine::AudioSource*> SoundManager::muted_by_settings() const {
    std::vector<engine::AudioSource*> sources;
    for (const auto* h : {&au_fx, &au_fx2, &au_fx3, &au_laser, &battle_score_loop, &intro_fly_loop,
                          &intro_eat_loop, &spaceship_falling})
        if (auto* s = h->get()) sources.push_back(s);
    return sources;
}

void SoundManager::Mute(bool m_mute) {
    for (auto* s : muted_by_settings()) s->set_mute(m_mute);
}

void SoundManager::set_main_bgm_names(const std::vector<std::string>& m_names) {
    main_bgms = named_clips(m_names);
}

void SoundManager::set_field_bgm_names(const std::vector<std::string>& m_names) {
    field_bgms = named_clips(m_names);
}

// The visitor reaches just the handles passed here, so a new source field needs its own line.
void SoundManager::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("BGM", BGM);
    m_visitor("au_fx", au_fx);
    m_visitor("au_fx2", au_fx2);
    m_visitor("au_fx3", au_fx3);
    m_visitor("au_laser", au_laser);
    m_visitor("battle_score_loop", battle_score_loop);
    m_visitor("intro_fly_loop", intro_fly_loop);
    m_visitor("intro_eat_loop", intro_eat_loop);
    m_visitor("spaceship_falling", spaceship_falling);
}

}  // namespace chipstorm
