#pragma once
// Sound through SDL2_mixer. Every source plays on a mixer channel of its own
// while it sounds, so two music sources can cross-fade through their volumes
// while effects play on the other channels; one-shots take any free channel.
// Clips are converted from the bank's float mono to the device format once and
// kept for the backend's life.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"

namespace engine {

class Scene;
class SoundBank;

struct MixerOptions {
    int channels = 16;
    int frequency = 44100;
    int buffer_frames = 1024;
};

class MixerAudioBackend : public AudioBackend {
public:
    // Null when no audio device opens; error then says why. A name-only clip is
    // looked up in the bank (clips first, then tracks) when one is given.
    static std::unique_ptr<MixerAudioBackend> open(std::shared_ptr<const SoundBank> bank, std::string& error,
                                                   const MixerOptions& options = {});
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void play(const AudioSourceRef& source, const AudioClip& clip) override;
    void play_one_shot(const AudioSourceRef& source, const AudioClip& clip, float volume_scale) override;
    void stop(const AudioSourceRef& source) override;
    void set_volume(const AudioSourceRef& source, float volume) override;
    void set_mute(const AudioSourceRef& source, bool mute) override;
    void release(std::uint64_t source) override;
    [[nodiscard]] bool is_playing(std::uint64_t source) const override;

    // The mixer channels the source sounds on now (its clip first when playing).
    [[nodiscard]] std::vector<int> channels_of(std::uint64_t source) const;
    [[nodiscard]] std::size_t converted_clips() const { return chunks_.size(); }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    struct Converted {
        std::shared_ptr<const AudioBuffer> source;  // keeps the key's address unique
        std::vector<Uint8> bytes;                   // the chunk points into these
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    struct Channel {
        std::uint64_t owner = 0;  // 0: free
        bool main = false;        // the source's own clip, not a one-shot
        float scale = 1.0f;       // a one-shot's volume scale
    };
    struct SourceState {
        float volume = 1.0f;
        bool mute = false;
    };

    MixerAudioBackend() = default;
    Mix_Chunk* chunk_for(const AudioClip& clip);
    int start(const AudioSourceRef& source, Mix_Chunk* chunk, bool main, float scale, int loops);
    void apply_volume(int channel);

    std::shared_ptr<const SoundBank> bank_;
    int frequency_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int device_channels_ = 2;
    bool audio_ready_ = false;
    std::map<const AudioBuffer*, Converted> chunks_;
    std::vector<Channel> channels_;
    std::unordered_map<std::uint64_t, SourceState> sources_;
};

// The mixer when a device opens, else (with one log line) the headless backend,
// registered as the scene's AudioBackend. True when sound is real.
bool install_audio(Scene& scene, std::shared_ptr<const SoundBank> bank, const MixerOptions& options = {});

}  // namespace engine
