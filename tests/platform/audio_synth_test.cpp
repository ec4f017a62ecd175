/*
 * Renders effect parameters to samples and judges the result by measuring it: zero crossings for
 * pitch and brightness, buffer size for length, peaks for level, and end samples for clicks. Most
 * cases start from a plain voice of exactly one second and change one or two settings, so
 * crossings can be read directly as cycles per second. Expected values are worked out by hand from
 * the pitch curve or the envelope. Rendering must also be repeatable, with noise that depends on
 * the clip's name.
 */
#include "platform/audio/synth.hpp"
#include "platform/audio_test_util.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace engine;
using audio_test::rising_crossings;

// With no attack or decay and a sustain of 1 s the clip is 44100 samples long. tweak runs last and
// may override anything set here; an empty one is skipped.
SfxParams one_second(Wave wave, double frequency, const std::function<void(SfxVoice&)>& tweak = {}) {
    SfxParams p;
    p.name = "probe";
    SfxVoice& v = p.voices.front();
    v.wave = wave;
    v.frequency = frequency;
    v.attack = 0.0;
    v.sustain = 1.0;
    v.decay = 0.0;
    if (tweak) tweak(v);
    return p;
}

// The label also becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct PitchCase {
    std::string label;
    SfxParams params;
    double expected_cycles;  // in the one second rendered
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << c.label;
}

class SynthPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SynthPitch, CyclesMatchThePitchCurve) {
    const auto& c = GetParam();
    auto clip = synthesize_sfx(c.params);
    ASSERT_EQ(clip.size(), 44100u);
    // Allows 2 cycles for the ends plus 2%: at 440 cycles that is 10.8 either way.
    EXPECT_NEAR(rising_crossings(clip.samples), c.expected_cycles, 2.0 + 0.02 * c.expected_cycles);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, SynthPitch,
    ::testing::Values(
        PitchCase{"square", one_second(Wave::square, 220), 220},
        PitchCase{"narrow_square", one_second(Wave::square, 500, [](SfxVoice& v) { v.duty = 0.2; }), 500},
        PitchCase{"saw", one_second(Wave::saw, 440), 440},
        PitchCase{"sine", one_second(Wave::sine, 880), 880},
        PitchCase{"triangle", one_second(Wave::triangle, 330), 330},
        // One octave per second from 200 Hz: 200 * (2 - 1) / ln 2 cycles.
        PitchCase{"slide", one_second(Wave::square, 200, [](SfxVoice& v) { v.slide = 1.0; }),
                  200.0 / std::log(2.0)},
        // Starts at 0 octaves/s and accelerates to 2: the integral of 100 * 2^(t^2).
        PitchCase{"delta_slide", one_second(Wave::sine, 100, [](SfxVoice& v) { v.delta_slide = 2.0; }),
                  128.8},
        PitchCase{"arpeggio",
                  one_second(Wave::square, 300,
                             [](SfxVoice& v) {
                                 // The pitch doubles at half time: 300 Hz for 0.5 s gives 150
                                 // cycles and 600 Hz for 0.5 s gives 300.
                                 v.arp_ratio = 2.0;
                                 v.arp_time = 0.5;
                             }),
                  150 + 300},
        // The slide restarts every quarter second: 4 * 100 * (sqrt 2 - 1) / (2 ln 2).
        PitchCase{"repeat",
                  one_second(Wave::square, 100,
                             [](SfxVoice& v) {
                                 // About 119.5 cycles are expected. Without the restart the slide
                                 // would climb two octaves over the second and give about 216, far
                                 // outside the tolerance.
                                 v.slide = 2.0;
                                 v.repeat = 0.25;
                             }),
                  4 * 100 * (std::sqrt(2.0) - 1) / (2 * std::log(2.0))},
        // Falls to the 100 Hz floor after a quarter second and stays there.
        PitchCase{"slide_floor",
                  one_second(Wave::square, 400,
                             [](SfxVoice& v) {
                                 // Two octaves down at 8 octaves a second takes 0.25 s and about
                                 // 54 cycles; the other 0.75 s at 100 Hz adds 75. Without the
                                 // floor the total would be near 72 instead of 129.
                                 v.slide = -8.0;
                                 v.min_frequency = 100.0;
                             }),
                  75 + 300 / (8 * std::log(2.0))},
        // Five whole vibrato cycles average out.
        PitchCase{"vibrato",
                  one_second(Wave::sine, 440,
                             [](SfxVoice& v) {
                                 v.vibrato_depth = 0.1;
                                 v.vibrato_rate = 5.0;
                             }),
                  440},
        PitchCase{"filtered_saw", one_second(Wave::saw, 440, [](SfxVoice& v) { v.lowpass = 1500.0; }), 440}),
    [](const auto& info) { return info.param.label; });

// Noise has no pitch, so crossings serve as a measure of brightness: fewer after a lowpass, more
// after a highpass, each compared with the unfiltered count.
TEST(SynthNoise, FiltersShapeTheSpectrum) {
    auto crossings = [](const std::function<void(SfxVoice&)>& tweak) {
        return rising_crossings(synthesize_sfx(one_second(Wave::noise, 4000, tweak)).samples);
    };
    const int plain = crossings({});
    EXPECT_LT(crossings([](SfxVoice& v) { v.lowpass = 300.0; }), plain / 4);
    EXPECT_GT(crossings([](SfxVoice& v) { v.highpass = 8000.0; }), plain);
    // A closing sweep ends darker than it starts.
    auto swept = synthesize_sfx(one_second(Wave::noise, 4000, [](SfxVoice& v) {
        v.lowpass = 8000.0;
        v.lowpass_sweep = -5.0;
    }));
    // Compares the first and last quarter second, 11025 samples each.
    std::vector<float> head(swept.samples.begin(), swept.samples.begin() + 11025);
    std::vector<float> tail(swept.samples.end() - 11025, swept.samples.end());
    EXPECT_LT(rising_crossings(tail), rising_crossings(head) / 4);
}

struct LengthCase {
    double attack, sustain, decay;
    double layer_delay;  // < 0: no second voice
    std::size_t expected;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "attack " << c.attack << ", sustain " << c.sustain << ", decay " << c.decay << ", layer delay "
        << c.layer_delay;
}

class SynthLength : public ::testing::TestWithParam<LengthCase> {};

// The clip lasts until its last voice ends, where a voice's end is its delay plus attack, sustain
// and decay.
TEST_P(SynthLength, IsTheEnvelopeOfTheLongestVoice) {
    const auto& c = GetParam();
    SfxParams p;
    p.voices.front().attack = c.attack;
    p.voices.front().sustain = c.sustain;
    p.voices.front().decay = c.decay;
    if (c.layer_delay >= 0) {
        SfxVoice layer;
        layer.wave = Wave::sine;
        layer.delay = c.layer_delay;
        layer.sustain = 0.1;
        layer.decay = 0.1;
        p.voices.push_back(layer);
    }
    EXPECT_EQ(synthesize_sfx(p).size(), c.expected);
    p.loop = true;
    // Looping must not change the length, so whatever smooths the wrap may not shorten the clip.
    EXPECT_EQ(synthesize_sfx(p).size(), c.expected);
}

// In the fourth case the layer ends last, at 0.3 + 0.1 + 0.1 = 0.5 s, long after the main voice's
// 0.1 s. In the fifth the layer ends at 0.3 s and the main voice's 0.5 s decides.
INSTANTIATE_TEST_SUITE_P(Envelopes, SynthLength,
                         ::testing::Values(LengthCase{0.01, 0.1, 0.2, -1, 441 + 4410 + 8820},
                                           LengthCase{0.0, 0.0, 0.05, -1, 2205},
                                           LengthCase{0.5, 0.0, 0.0, -1, 22050},
                                           LengthCase{0.0, 0.05, 0.05, 0.3, 13230 + 8820},
                                           LengthCase{0.0, 0.3, 0.2, 0.1, 22050}));

// Settings that push the raw mix past full scale before it is normalised.
SfxParams loud(int which) {
    SfxParams p;
    p.name = "loud";
    p.volume = 1.0;
    SfxVoice& v = p.voices.front();
    switch (which) {
        case 0:
            v.punch = 1.0;
            break;
        case 1:
            v.wave = Wave::saw;
            v.lowpass = 600.0;
            v.resonance = 0.95;
            break;
        case 2: {
            v.wave = Wave::noise;
            SfxVoice boom;
            boom.wave = Wave::sine;
            boom.frequency = 60;
            boom.gain = 2.0;
            // The braces copy v before the vector takes its new contents. After this v may no
            // longer refer to a live element, so it must not be used again.
            p.voices = {v, boom, boom};
            break;
        }
        case 3:
            v.phaser_offset = 2.0;
            v.phaser_sweep = 10.0;
            v.highpass = 200;
            p.loop = true;
            break;
    }
    return p;
}

TEST(SynthLevel, PeakIsTheVolumeAndNothingClips) {
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        auto clip = synthesize_sfx(loud(which));
        EXPECT_TRUE(audio_test::within_unit(clip.samples));
        // The peak has to reach the volume as well as stay under it, which plain clamping of a
        // quieter mix would not give.
        EXPECT_NEAR(clip.peak(), 1.0, 1e-5);
    }
    SfxParams soft = loud(0);
    soft.volume = 0.3;
    EXPECT_NEAR(synthesize_sfx(soft).peak(), 0.3, 1e-5);
}

TEST(SynthSeed, SameNameSameSamplesOtherNameOtherNoise) {
    auto hiss = one_second(Wave::noise, 3000);
    hiss.name = "box_open";
    auto again = hiss;
    auto other = hiss;
    // The name is the one difference between hiss and other, so it alone must change the noise.
    other.name = "box_chipset_out";
    EXPECT_EQ(synthesize_sfx(hiss).samples, synthesize_sfx(again).samples);
    EXPECT_NE(synthesize_sfx(hiss).samples, synthesize_sfx(other).samples);
    // Two noise layers of one clip must not be the same noise, or they would just add up.
    SfxParams layered = hiss;
    layered.voices.push_back(layered.voices.front());
    // Turned upside down, a layer with the same noise would cancel the first and leave silence; a
    // clear peak shows that the two differ.
    layered.voices[1].gain = -1.0;
    EXPECT_GT(synthesize_sfx(layered).peak(), 0.1f);
}

TEST(SynthEdges, OneShotsStartAndEndSilentLoopsWrapSmoothly) {
    // A hard square with no attack or decay still must not click at either end.
    auto hard = synthesize_sfx(one_second(Wave::square, 300));
    // Without a short fade a square wave would jump straight to its full level on the first
    // sample.
    EXPECT_LT(std::abs(hard.samples.front()), 0.01f);
    EXPECT_LT(std::abs(hard.samples.back()), 0.01f);

    // 443.3 Hz over a second ends mid-cycle; cut plainly, the wrap would jump.
    auto hum = one_second(Wave::sine, 443.3);
    hum.loop = true;
    auto loop = synthesize_sfx(hum);
    EXPECT_TRUE(loop.loop);
    // The 0.3 cycle left over would make the wrap jump by about 0.95 of the peak. A full-scale
    // sine at this pitch moves at most about 0.063 a sample, so both limits leave little room
    // beyond a normal step. The fixed one also holds if the smoothing itself made large steps.
    EXPECT_LE(audio_test::wrap_step(loop.samples), 1.5f * audio_test::largest_step(loop.samples));
    EXPECT_LT(audio_test::wrap_step(loop.samples), 0.1f);
}

}  // namespace
