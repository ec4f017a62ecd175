/*
 * Plays clips on SDL_mixer channels and keeps a table beside the mixer saying which source owns
 * which channel. play and play_one_shot turn a clip into a device-format chunk through chunk_for
 * and hand it to start, which takes a channel, records the owner and sets the loudness. Volume and
 * mute live per source in sources_, so a later change is pushed to the channels that source owns.
 * A record is not cleared when its sound ends by itself, which is why channels_of also asks the
 * mixer.
 */
#include "platform/sdl/mixer_audio_backend.hpp"

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"

namespace engine {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::shared_ptr<const SoundBank> bank,
                                                           std::string& error, const MixerOptions& options) {
    // A failing step undoes the ones before it, so a null result leaves no audio subsystem
    // reference behind.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.buffer_frames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> self(new MixerAudioBackend());
    self->audio_ready_ = true;
    self->bank_ = std::move(bank);
    // The device may open with another rate or channel count than was asked for. chunk_for
    // converts to the values read back here, because the mixer plays raw chunks without converting
    // them.
    Mix_QuerySpec(&self->frequency_, &self->format_, &self->device_channels_);
    // Sized by what the mixer really allocated, so a mixer channel number is also an index into
    // channels_.
    self->channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, options.channels))));
    return self;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!audio_ready_) return;
    // Chunks must not be freed while a channel still reads them.
    Mix_HaltChannel(-1);
    // The chunks go while the mixer is still open; the rest is closed in the reverse order of
    // open.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A buffer carried by the clip wins over its name. Chunks are keyed by buffer address, so clips
// that share a buffer share one conversion. Null means there is nothing to play; a failed
// conversion is not remembered and is tried again next time.
Mix_Chunk* MixerAudioBackend::chunk_for(const AudioClip& clip) {
    std::shared_ptr<const AudioBuffer> buffer = clip.buffer;
    if (!buffer && bank_ && !clip.name.empty()) {
        buffer = bank_->clip(clip.name);
        if (!buffer) buffer = bank_->track(clip.name);
    }
    if (!buffer || buffer->samples.empty()) return nullptr;
    if (auto it = chunks_.find(buffer.get()); it != chunks_.end()) return it->second.chunk.get();

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, buffer->sample_rate, format_,
                          static_cast<Uint8>(device_channels_), frequency_) < 0) {
        log_error(std::string("audio: cannot convert '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    Converted converted;
    const std::size_t in_bytes = buffer->samples.size() * sizeof(float);
    // SDL converts in place, and intermediate steps can need more room than the input. 1000
    // samples are 4000 bytes; a len_mult of 2 makes the buffer 8000.
    converted.bytes.resize(in_bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.bytes.data(), buffer->samples.data(), in_bytes);
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(in_bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log_error(std::string("audio: cannot convert '") + clip.name + "': " + SDL_GetError());
        return nullptr;
    }
    // Cut to the converted length before the chunk is made: Mix_QuickLoad_RAW keeps the pointer
    // and length it gets and copies nothing.
    converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    converted.chunk.reset(
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size())));
    if (!converted.chunk) return nullptr;
    converted.source = buffer;
    Mix_Chunk* chunk = converted.chunk.get();
    // Moving the vector keeps its heap storage, so the chunk's pointer into the bytes stays valid
    // inside the map.
    chunks_.emplace(buffer.get(), std::move(converted));
    return chunk;
}

// Refreshes the source's stored volume and mute from the reference, then takes a free channel.
// Returns -1 when there is none, and the sound is dropped.
int MixerAudioBackend::start(const AudioSourceRef& source, Mix_Chunk* chunk, bool main, float scale,
                             int loops) {
    SourceState& state = sources_[source.id];
    state.volume = source.volume;
    state.mute = source.mute;
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return -1;
    // Set before the first mixed buffer would be loud: the callback runs on its own thread.
    channels_[channel] = Channel{source.id, main, scale};
    apply_volume(channel);
    return channel;
}

void MixerAudioBackend::apply_volume(int channel) {
    const Channel& c = channels_[channel];
    auto it = sources_.find(c.owner);
    float volume = 0.0f;
    if (it != sources_.end() && !it->second.mute) volume = it->second.volume * (c.main ? 1.0f : c.scale);
    // Adding 0.5 rounds to the nearest step of 0..128: volume 0.7 gives 89.6, then 90.1, cut to
    // 90.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

// Replaces the source's own clip and leaves its one-shots sounding. The old clip stops even when
// the new one yields no chunk. A loop count of -1 repeats until halted, 0 plays once.
void MixerAudioBackend::play(const AudioSourceRef& source, const AudioClip& clip) {
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].owner == source.id && channels_[ch].main) {
            Mix_HaltChannel(static_cast<int>(ch));
            channels_[ch] = Channel{};
        }
    }
    if (Mix_Chunk* chunk = chunk_for(clip)) start(source, chunk, true, 1.0f, source.loop ? -1 : 0);
}

void MixerAudioBackend::play_one_shot(const AudioSourceRef& source, const AudioClip& clip,
                                      float volume_scale) {
    if (Mix_Chunk* chunk = chunk_for(clip)) start(source, chunk, false, volume_scale, 0);
}

// Halts one-shots too, but keeps the stored volume and mute; release is what forgets those.
void MixerAudioBackend::stop(const AudioSourceRef& source) {
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].owner != source.id) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        channels_[ch] = Channel{};
    }
}

void MixerAudioBackend::set_volume(const AudioSourceRef& source, float volume) {
    sources_[source.id].volume = volume;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].owner == source.id) apply_volume(static_cast<int>(ch));
    }
}

void MixerAudioBackend::set_mute(const AudioSourceRef& source, bool mute) {
    sources_[source.id].mute = mute;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].owner == source.id) apply_volume(static_cast<int>(ch));
    }
}

void MixerAudioBackend::release(std::uint64_t source) {
    AudioSourceRef ref;
    ref.id = source;
    stop(ref);
    sources_.erase(source);
}

std::vector<int> MixerAudioBackend::channels_of(std::uint64_t source) const {
    std::vector<int> out;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch) {
        const int n = static_cast<int>(ch);
        // An owner alone may be left from a sound that has ended, so the mixer has the last word.
        if (channels_[ch].owner == source && Mix_Playing(n)) {
            if (channels_[ch].main)
                out.insert(out.begin(), n);
            else
                out.push_back(n);
        }
    }
    return out;
}

bool MixerAudioBackend::is_playing(std::uint64_t source) const {
    return !channels_of(source).empty();
}

bool install_audio(Scene& scene, std::shared_ptr<const SoundBank> bank, const MixerOptions& options) {
    std::string error;
    // The bank is copied here, not moved, because the headless fallback below still needs it.
    if (std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open(bank, error, options)) {
        scene.set_service<AudioBackend>(std::shared_ptr<AudioBackend>(std::move(mixer)));
        return true;
    }
    log_message("audio: no sound device (" + error + "), playing silently");
    install_headless_audio(scene).set_sound_bank(std::move(bank));
    return false;
}

}  // namespace engine
