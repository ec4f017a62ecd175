#pragma once
// The one owner of the game's audio sources: music with cross-faded tracks,
// three effect channels, the laser loop and four special loops. Every screen
// plays its sounds through the instance by naming a clip of fx_clips.

#include <string>
#include <vector>

#include "platform/anim/tween_handle.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/component_of.hpp"
#include "presentation/audio_clips.hpp"

namespace chipstorm {

class SoundManager : public engine::ComponentOf<SoundManager> {
public:
    static constexpr float fx_throttle_seconds = 0.03f;
    static constexpr float bgm_fade_seconds = 0.5f;
    static constexpr float bgm_volume = 0.5f;

    // The first instance created; none once it is destroyed.
    static engine::Handle<SoundManager> _instance;
    static SoundManager* Instance() { return _instance.get(); }

    engine::Handle<engine::AudioSource> BGM;
    engine::Handle<engine::AudioSource> au_fx;
    engine::Handle<engine::AudioSource> au_fx2;
    engine::Handle<engine::AudioSource> au_fx3;
    engine::Handle<engine::AudioSource> au_laser;
    engine::Handle<engine::AudioSource> battle_score_loop;
    engine::Handle<engine::AudioSource> intro_fly_loop;
    engine::Handle<engine::AudioSource> intro_eat_loop;
    engine::Handle<engine::AudioSource> spaceship_falling;

    // Lobby and battle tracks; the scene names them, awake attaches the bank's samples.
    std::vector<engine::AudioClip> main_bgms;
    std::vector<engine::AudioClip> field_bgms;
    AudioClips fx_clips;

    // Track of the last request; -1 asks for a random lobby track.
    static int current_battle_bgm_index;
    static int current_main_bgm_index;
    // Channel 1 is free.
    bool canPlay = true;

    void PlayFx(const engine::AudioClip& m_clip);
    void PlayFx2(const engine::AudioClip& m_clip);
    void PlayFx3(const engine::AudioClip& m_clip);
    void PlayMainBGM();
    void PlayMainBGM(int m_target);
    void PlayBattleBGM(int m_target);
    // Effects and loops only; the settings mute the music source themselves.
    void Mute(bool m_mute);

    // Track lists by bank name, as the scene writes them.
    void set_main_bgm_names(const std::vector<std::string>& m_names);
    void set_field_bgm_names(const std::vector<std::string>& m_names);

    void awake() override;
    void on_enable() override;
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    enum class BgmKind { main, battle };

    void cross_fade(BgmKind m_kind);
    void play_pending_track();
    [[nodiscard]] std::vector<engine::AudioSource*> muted_by_settings() const;

    BgmKind pending_kind_ = BgmKind::main;
    engine::TweenHandle fade_out_;
    engine::TweenHandle fade_in_;
};

}  // namespace chipstorm
