/*
 * Mixes a parsed track into a buffer exactly one loop long. Each note is turned into samples by
 * its instrument, or taken from a cache of those already made, and added at its step's position,
 * running on from the start when it reaches the end. Levels are settled once, after all notes are
 * in.
 */
#include "platform/audio/music_render.hpp"

#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

std::vector<float> render_note(const MusicInstrument& instrument, const MusicNote& note, double step_seconds,
                               int sample_rate) {
    SfxParams params = instrument.synth;
    // All voices are scaled by the ratio that brings the first to the note: voices at 220 and 440
    // Hz playing A4 become 440 and 880. Hits keep their own frequencies, and a first voice at 0
    // would make the ratio a division by zero.
    if (note.midi >= 0 && !params.voices.empty() && params.voices.front().frequency > 0.0) {
        const double ratio = midi_frequency(note.midi) / params.voices.front().frequency;
        for (auto& voice : params.voices) voice.frequency *= ratio;
    }
    if (instrument.gate) {
        // The attack counts as part of the held time: 3 steps of 0.125 s with a 0.05 s attack
        // leave 0.325 s of sustain.
        const double held = note.steps * step_seconds;
        for (auto& voice : params.voices) voice.sustain = std::max(0.0, held - voice.attack);
    }
    // An instrument's volume is its level in the mix; the track is normalised as a whole.
    auto samples = mix_voices(params, sample_rate);
    for (float& s : samples) s *= static_cast<float>(params.volume);
    return samples;
}

}  // namespace

AudioBuffer render_music(const MusicPattern& music, int sample_rate) {
    AudioBuffer out;
    out.sample_rate = sample_rate;
    out.loop = true;
    const std::size_t length = music.length_samples(sample_rate);
    out.samples.assign(length, 0.0f);
    // The modulo below needs a length above zero.
    if (length == 0) return out;

    // Tunes repeat the same notes over and over; each distinct one is rendered once.
    std::map<std::tuple<std::size_t, int, int>, std::vector<float>> rendered;
    const double step_samples = music.step_seconds() * sample_rate;
    for (const auto& note : music.notes) {
        const auto& instrument = music.instruments[note.instrument];
        // Without a gate the held length does not change the sound, so such notes share one
        // rendering under 0.
        auto key = std::make_tuple(note.instrument, note.midi, instrument.gate ? note.steps : 0);
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            found =
                rendered.emplace(key, render_note(instrument, note, music.step_seconds(), sample_rate)).first;
        }
        const std::vector<float>& samples = found->second;
        // Computed from the step number each time, so rounding errors do not add up along the
        // track.
        std::size_t at = static_cast<std::size_t>(std::lround(note.step * step_samples)) % length;
        for (float s : samples) {
            out.samples[at] += s;
            if (++at == length) at = 0;
        }
    }
    normalise(out.samples, music.volume);
    return out;
}

}  // namespace engine
