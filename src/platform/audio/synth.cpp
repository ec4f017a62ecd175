/*
 * Turns the parameters of an effect into a finished clip. Each voice is rendered on its own,
 * placed at its delay and summed at its gain, and only the finished sum is scaled to the requested
 * volume. A loop is mixed twice: once to learn its length, then again with a longer sustain that
 * supplies the cross-fade.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioBuffer::peak() const {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

std::uint64_t seed_from_name(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

void normalise(std::vector<float>& samples, double peak) {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::abs(s));
    // Silence has no peak to divide by.
    if (p <= 0.0f) return;
    // With a loudest sample of 0.5 and a target of 0.8 the factor is 1.6.
    auto scale = static_cast<float>(peak / p);
    for (float& s : samples) s = std::clamp(s * scale, -1.0f, 1.0f);
}

std::vector<float> mix_voices(const SfxParams& params, int sample_rate, double extra_sustain) {
    std::vector<float> mix;
    const std::uint64_t seed = seed_from_name(params.name);
    for (std::size_t v = 0; v < params.voices.size(); ++v) {
        const SfxVoice& voice = params.voices[v];
        // Each voice draws its own noise so that layered hiss does not cancel out.
        auto samples = render_voice(voice, sample_rate, seed + 0x9e3779b97f4a7c15ull * v, extra_sustain);
        auto start = static_cast<std::size_t>(std::lround(voice.delay * sample_rate));
        // The mix only grows, so a short later voice leaves the length alone, and gaps before a
        // delayed voice stay zero.
        if (mix.size() < start + samples.size()) mix.resize(start + samples.size(), 0.0f);
        auto gain = static_cast<float>(voice.gain);
        for (std::size_t i = 0; i < samples.size(); ++i) mix[start + i] += gain * samples[i];
    }
    return mix;
}

AudioBuffer synthesize_sfx(const SfxParams& params, int sample_rate) {
    AudioBuffer out;
    out.sample_rate = sample_rate;
    out.loop = params.loop;
    if (!params.loop) {
        out.samples = mix_voices(params, sample_rate);
        normalise(out.samples, params.volume);
        return out;
    }

    // A loop is rendered longer by the cross-fade; the extra tail is faded into
    // the head, so the last sample runs on into the first.
    const auto length = mix_voices(params, sample_rate).size();
    // A twentieth of a second, but at most a quarter of the clip: at 44100 Hz that is 2205
    // samples, or 1000 for a clip of 4000.
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(sample_rate / 20), length / 4);
    std::vector<float> long_mix = mix_voices(params, sample_rate, static_cast<double>(fade) / sample_rate);
    long_mix.resize(length + fade, 0.0f);
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the head starts with the sample that followed the last one
        // kept.
        float w = static_cast<float>(i) / static_cast<float>(fade);
        long_mix[i] = long_mix[i] * w + long_mix[length + i] * (1.0f - w);
    }
    long_mix.resize(length);
    out.samples = std::move(long_mix);
    normalise(out.samples, params.volume);
    return out;
}

}  // namespace engine
