#pragma once
// One-shot effects for screens and rules that only name a clip: silent while no
// sound manager is up (headless tools, tests without audio).

#include "presentation/audio_clips.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

inline void play_fx(const engine::AudioClip AudioClips::*m_clip) {
    if (auto* sm = SoundManager::Instance()) sm->PlayFx(sm->fx_clips.*m_clip);
}

inline void play_click() {
    play_fx(&AudioClips::ui_click);
}

}  // namespace chipstorm
