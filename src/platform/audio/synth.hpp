#pragma once
// The effect synthesiser: square, saw, sine, triangle and noise voices with an
// attack / sustain / decay envelope, pitch slides, vibrato, arpeggio, filters,
// phaser and repeat, up to three voices mixed and normalised into one clip.

#include "platform/audio/audio_buffer.hpp"
#include "platform/audio/synth_params.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// A clip of round(attack) + round(sustain) + round(decay) samples (the longest
// voice including its delay), with its peak scaled to `volume`. A loop clip
// is cross-faded over its end so that it wraps without a click.
AudioBuffer synthesize_sfx(const SfxParams& params, int sample_rate = k_sample_rate);

// The voices mixed at their gains, not normalised; each voice's sustain is
// longer by `extra_sustain` seconds. The building block of clips and notes.
std::vector<float> mix_voices(const SfxParams& params, int sample_rate, double extra_sustain = 0.0);

// One voice alone, without its delay or gain.
std::vector<float> render_voice(const SfxVoice& voice, int sample_rate, std::uint64_t seed,
                                double extra_sustain = 0.0);

// Stable across runs and platforms, so that noise depends on the clip name only.
std::uint64_t seed_from_name(std::string_view name);

// Scales the samples so that the largest magnitude is `peak`; silence stays silent.
void normalise(std::vector<float>& samples, double peak);

}  // namespace engine
