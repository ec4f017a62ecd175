/*
 * Renders one voice sample by sample. For each sample the pitch is updated by restart, arpeggio,
 * slide and vibrato, the phase advances, and the waveform value passes through low-pass, high-pass
 * and phaser before the envelope sets its level. A short fade over both ends finishes the buffer.
 * The working state lives in locals of the call, so equal parameters, rate and seed repeat the
 * same noise, and concurrent calls share nothing.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double k_two_pi = 2.0 * std::numbers::pi;

// xorshift64*: tiny, and the same numbers on every platform.
class NoiseSource {
public:
    // A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
    explicit NoiseSource(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    float next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        std::uint64_t bits = state_ * 0x2545f4914f6cdd1dull;
        // The top 53 bits are what a double holds exactly; they become a fraction from 0 up to 1,
        // which is then stretched to -1..1.
        return static_cast<float>(static_cast<double>(bits >> 11) * 0x1.0p-53 * 2.0 - 1.0);
    }

private:
    std::uint64_t state_;
};

// Zero-delay state-variable filter: stays stable for cutoffs up to Nyquist,
// which a swept filter reaches easily.
class SvfFilter {
public:
    // Changes the coefficients but not the integrator state, so the cutoff can move in the middle
    // of a sound. The upper clamp keeps the tangent away from its pole at half the sample rate.
    void set(double cutoff, double resonance, int sample_rate) {
        cutoff = std::clamp(cutoff, 10.0, sample_rate * 0.45);
        double g = std::tan(std::numbers::pi * cutoff / sample_rate);
        // Damping: 2 at no resonance, down to 0.1 at the limit of 0.95, so it never reaches zero.
        k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns the low-pass output; high-pass is the input minus band and low.
    double low(double x) {
        step(x);
        return v2_;
    }
    double high(double x) {
        step(x);
        return x - k_ * v1_ - v2_;
    }

private:
    // Advances the filter by one sample. Calling both low() and high() for the same input would
    // advance it twice, which is why render_voice keeps a filter for each.
    void step(double x) {
        double v3 = x - ic2_;
        v1_ = a1_ * ic1_ + a2_ * v3;
        v2_ = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1_ - ic1_;
        ic2_ = 2.0 * v2_ - ic2_;
    }
    double k_ = 2.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0, v1_ = 0.0, v2_ = 0.0;
};

constexpr int k_filter_update = 16;  // samples between recomputed swept cutoffs
constexpr std::size_t k_phaser_size = 4096;

// Expects i below the sum of the three lengths. A stage of length zero is then passed over before
// its division. With a punch of 0.5 the sustain starts at 1.5 and sinks to 1; halfway through the
// decay the level is 0.25.
double envelope(std::size_t i, std::size_t n_attack, std::size_t n_sustain, std::size_t n_decay,
                double punch) {
    if (i < n_attack) return static_cast<double>(i) / n_attack;
    i -= n_attack;
    if (i < n_sustain) return 1.0 + punch * (1.0 - static_cast<double>(i) / n_sustain);
    i -= n_sustain;
    double left = 1.0 - static_cast<double>(i) / n_decay;
    return left * left;  // falls away quickly, the way a hit rings out
}

}  // namespace

std::vector<float> render_voice(const SfxVoice& v, int sample_rate, std::uint64_t seed,
                                double extra_sustain) {
    const double sr = sample_rate;
    const auto n_attack = static_cast<std::size_t>(std::lround(v.attack * sr));
    const auto n_sustain = static_cast<std::size_t>(std::lround((v.sustain + extra_sustain) * sr));
    const auto n_decay = static_cast<std::size_t>(std::lround(v.decay * sr));
    std::vector<float> out(n_attack + n_sustain + n_decay);
    if (out.empty()) return out;

    NoiseSource noise(seed);
    const double max_frequency = sr * 0.45;
    const double min_frequency = std::max(v.min_frequency, 1.0);
    const auto repeat_n = static_cast<std::size_t>(std::lround(v.repeat * sr));
    const auto arp_n = static_cast<std::size_t>(std::lround(v.arp_time * sr));
    const bool use_lowpass = v.lowpass > 0.0;
    const bool use_highpass = v.highpass > 0.0;
    const bool use_phaser = v.phaser_offset > 0.0 || v.phaser_sweep != 0.0;

    double frequency = 0.0, slide = 0.0, duty = 0.0;
    bool arp_done = false;
    // Phase, noise, filters and envelope are left running, so a repeat changes the pitch without a
    // jump in the waveform's phase.
    auto restart = [&] {
        frequency = v.frequency;
        slide = v.slide;
        duty = v.duty;
        arp_done = v.arp_time <= 0.0;
    };
    restart();

    double phase = 0.0, noise_phase = 0.0;
    float noise_value = noise.next();
    SvfFilter lowpass, highpass;
    std::vector<float> phaser(use_phaser ? k_phaser_size : 0);
    std::size_t since_restart = 0;

    for (std::size_t i = 0; i < out.size(); ++i, ++since_restart) {
        if (repeat_n > 0 && since_restart == repeat_n) {
            restart();
            since_restart = 0;
        }
        // Counted from the last restart, so the jump comes once per repeat, and not at all when
        // the repeat is no longer than arp_time.
        if (!arp_done && since_restart >= arp_n) {
            frequency *= v.arp_ratio;
            arp_done = true;
        }
        const double t = i / sr;
        if (slide != 0.0 || v.delta_slide != 0.0) {
            slide += v.delta_slide / sr;
            // Each sample takes its share of the octaves per second: a steady slide of 1 carries
            // 440 Hz to 880 Hz in one second.
            frequency *= std::exp2(slide / sr);
        }
        frequency = std::clamp(frequency, min_frequency, max_frequency);
        // Vibrato bends this copy, so its swing does not build up in the sliding pitch.
        double f = frequency;
        if (v.vibrato_depth != 0.0) f *= 1.0 + v.vibrato_depth * std::sin(k_two_pi * v.vibrato_rate * t);
        f = std::clamp(f, 1.0, max_frequency);
        duty = std::clamp(duty + v.duty_sweep / sr, 0.02, 0.98);

        // Phase counts periods from 0 to 1. Adding steps, rather than computing it from the time,
        // keeps the wave continuous while the pitch moves.
        phase += f / sr;
        phase -= std::floor(phase);
        double x = 0.0;
        switch (v.wave) {
            // At a duty of 0.25 the levels are 1.5 and -0.5, which average to zero over the
            // period.
            case Wave::square:
                // Centred, so that a narrow pulse carries no offset into the mix.
                x = (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
                break;
            case Wave::saw:
                x = 2.0 * phase - 1.0;
                break;
            case Wave::sine:
                x = std::sin(k_two_pi * phase);
                break;
            case Wave::triangle:
                x = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
            case Wave::noise:
                // Eight fresh values per period: the frequency sets how bright the hiss is.
                noise_phase += 8.0 * f / sr;
                // At the highest pitch the step is 3.6, so several values can be drawn for one
                // sample; the last one counts.
                while (noise_phase >= 1.0) {
                    noise_phase -= 1.0;
                    noise_value = noise.next();
                }
                x = noise_value;
                break;
        }

        // The first sample always passes this test, so the coefficients are set before either
        // filter is used.
        if ((use_lowpass || use_highpass) && i % k_filter_update == 0) {
            if (use_lowpass)
                lowpass.set(v.lowpass * std::exp2(v.lowpass_sweep * t), v.resonance, sample_rate);
            if (use_highpass) highpass.set(v.highpass * std::exp2(v.highpass_sweep * t), 0.0, sample_rate);
        }
        if (use_lowpass) x = lowpass.low(x);
        if (use_highpass) x = highpass.high(x);
        if (use_phaser) {
            double ms = std::max(v.phaser_offset + v.phaser_sweep * t, 0.0);
            auto d =
                std::clamp<std::size_t>(static_cast<std::size_t>(ms * sr / 1000.0), 1, k_phaser_size - 1);
            // Stored before the read below. The delay stays within 1..4095 because 0 or 4096 would
            // land on this same slot; adding the buffer size keeps the unsigned index from
            // wrapping below zero.
            phaser[i % k_phaser_size] = static_cast<float>(x);
            x = 0.5 * (x + phaser[(i + k_phaser_size - d) % k_phaser_size]);
        }
        out[i] = static_cast<float>(x * envelope(i, n_attack, n_sustain, n_decay, v.punch));
    }

    // A millisecond of fade at both ends keeps a hard attack or cut from clicking.
    const std::size_t fade = std::min<std::size_t>(static_cast<std::size_t>(sr / 1000.0), out.size() / 2);
    // The fade is at most half the buffer, so the two ramps never overlap. Both outermost samples
    // become zero.
    for (std::size_t i = 0; i < fade; ++i) {
        auto w = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= w;
        out[out.size() - 1 - i] *= w;
    }
    return out;
}

}  // namespace engine
