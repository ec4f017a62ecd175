/*
 * Checks how the JSON of a sound effect turns into voice parameters: defaults, the mapping from
 * field names to members, extra layers, and the errors for bad files. Good input is compared
 * member by member. Bad input must throw one error type whose message starts with the file and
 * names the field, layer index included.
 */
#include "platform/audio/synth_params.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// The text must be valid JSON, as it is parsed here before the code under test sees it; broken
// syntax is tried with the sound bank instead.
SfxParams parse_sfx(const std::string& text) {
    return parse_sfx_params(Json::parse(text), "zap", "sounds/zap.json");
}

TEST(SfxParamsFile, EmptyFileIsOneDefaultVoice) {
    auto p = parse_sfx("{}");
    EXPECT_EQ(p.name, "zap");
    // The fields at the top level describe voices[0], so even an empty object gives one voice.
    ASSERT_EQ(p.voices.size(), 1u);
    EXPECT_EQ(p.voices[0].wave, Wave::square);
    EXPECT_DOUBLE_EQ(p.voices[0].frequency, SfxVoice{}.frequency);
    EXPECT_FALSE(p.loop);
}

TEST(SfxParamsFile, EveryFieldLandsInItsOwnPlace) {
    // Distinct values catch two names mapped to one member.
    const char* names[] = {
        "duty",           "duty_sweep",    "attack",       "sustain",       "punch",         "decay",
        "frequency",      "min_frequency", "slide",        "delta_slide",   "vibrato_depth", "vibrato_rate",
        "arp_ratio",      "arp_time",      "lowpass",      "lowpass_sweep", "resonance",     "highpass",
        "highpass_sweep", "phaser_offset", "phaser_sweep", "repeat",        "gain",          "delay"};
    Json json = Json::object();
    // names and got below must list the fields in the same order. Entry 6, for example, writes 7
    // under "frequency" and expects to read 7 back from v.frequency; a swapped pair of members
    // would show up as two wrong numbers.
    for (int i = 0; i < 24; ++i) json[names[i]] = i + 1;
    json["wave"] = "triangle";
    json["layers"] = Json::array({Json{{"wave", "noise"}, {"gain", 0.5}}});
    json["loop"] = true;
    json["volume"] = 0.25;
    auto p = parse_sfx_params(json, "zap", "sounds/zap.json");
    const SfxVoice& v = p.voices[0];
    const double got[] = {v.duty,          v.duty_sweep,   v.attack,        v.sustain,        v.punch,
                          v.decay,         v.frequency,    v.min_frequency, v.slide,          v.delta_slide,
                          v.vibrato_depth, v.vibrato_rate, v.arp_ratio,     v.arp_time,       v.lowpass,
                          v.lowpass_sweep, v.resonance,    v.highpass,      v.highpass_sweep, v.phaser_offset,
                          v.phaser_sweep,  v.repeat,       v.gain,          v.delay};
    for (int i = 0; i < 24; ++i) EXPECT_DOUBLE_EQ(got[i], i + 1) << names[i];
    EXPECT_EQ(v.wave, Wave::triangle);
    // The main voice comes first and the layers follow in file order, so one layer makes two
    // voices.
    ASSERT_EQ(p.voices.size(), 2u);
    EXPECT_EQ(p.voices[1].wave, Wave::noise);
    EXPECT_DOUBLE_EQ(p.voices[1].gain, 0.5);
    // The main voice was given a frequency of 7, so an inherited value would differ from the
    // default.
    EXPECT_DOUBLE_EQ(p.voices[1].frequency, SfxVoice{}.frequency);  // layers do not inherit the main voice
    EXPECT_TRUE(p.loop);
    EXPECT_DOUBLE_EQ(p.volume, 0.25);
}

struct BadFile {
    const char* text;
    const char* expected;  // part of the message, after the file name
};

// Shows the expected message in test output, which tells the cases apart better than raw pointers
// would.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.expected;
}

class SfxParamsError : public ::testing::TestWithParam<BadFile> {};

// A case fails if the text is accepted, or if something other than SoundFileError is thrown, since
// nothing else is caught.
TEST_P(SfxParamsError, NamesTheFileAndTheField) {
    try {
        parse_sfx(GetParam().text);
        FAIL() << "accepted " << GetParam().text;
    } catch (const SoundFileError& e) {
        std::string message = e.what();
        EXPECT_EQ(message.rfind("sounds/zap.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// Layers count from 0, so the fault in the second one is reported as layers[1]. The limit of 2 is
// for layers alone; with the main voice a clip can have 3 voices. A number is not taken for a
// boolean: "loop": 1 is an error.
INSTANTIATE_TEST_SUITE_P(Faults, SfxParamsError,
                         ::testing::Values(BadFile{R"({"sustian": 0.2})", "sustian: unknown field"},
                                           BadFile{R"({"layers": [{"wave": "sine"}, {"pich": 3}]})",
                                                   "layers[1].pich: unknown field"},
                                           BadFile{R"({"decay": "long"})", "decay: expected a number"},
                                           BadFile{R"({"attack": -0.1})", "attack: must not be negative"},
                                           BadFile{R"({"wave": "pulse"})", "wave: unknown wave \"pulse\""},
                                           BadFile{R"({"layers": [{"wave": 3}]})",
                                                   "layers[0].wave: expected a wave name"},
                                           BadFile{R"({"loop": 1})", "loop: expected true or false"},
                                           BadFile{R"({"volume": 1.5})", "volume: must be within 0..1"},
                                           BadFile{R"({"layers": [{}, {}, {}]})", "layers: at most 2 layers"},
                                           BadFile{R"([1, 2])", "expected an object"}));

}  // namespace
