/*
 * Names each clip field after itself and attaches the bank's samples, or null ones without a bank.
 */
#include "presentation/audio_clips.hpp"

#include <string>

#include "platform/audio/sound_bank.hpp"

namespace chipstorm {

void AudioClips::resolve(const engine::SoundBank* m_bank) {
    for_each([m_bank](std::string_view m_name, engine::AudioClip& m_clip) {
        m_clip = {std::string(m_name), m_bank ? m_bank->clip(m_name) : nullptr};
    });
}

}  // namespace chipstorm
