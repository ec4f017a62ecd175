/*
 * Checks that sound files in a resources folder become playable sample buffers, that samples
 * survive a trip to a WAV file, and that silent playback can time clips from the bank. Most cases
 * write small JSON files into a fresh temporary folder, load them through one call and then ask
 * the bank for clips or tracks by name. Loading must come before background rendering and before
 * lookups. Failures show up as a returned count, a log line and a null lookup.
 */
#include "core_test_util.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/audio_test_util.hpp"
#include "platform/base/log.hpp"
#include "platform/base_temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A resources folder of its own for each case.
class SoundBankFolder : public ::testing::Test {
protected:
    // Makes both levels, since the tests put clips in sounds and tracks in sounds/music. The body
    // runs after the members are set up, so root_ is usable here.
    SoundBankFolder() { fs::create_directories(root_ / "sounds" / "music"); }
    void write(const std::string& path, const std::string& text) { temp_.write(path, text); }

    // Must stay above root_, which is initialised from its path; members are built in the order
    // they are declared.
    base_test::TempDir temp_;
    const fs::path root_ = temp_.path();
};

TEST_F(SoundBankFolder, LoadsClipsAndTracksByName) {
    write("sounds/blip.json", R"({"wave": "sine", "frequency": 880, "sustain": 0.05, "decay": 0.05})");
    write("sounds/music/tune.json", R"({"tempo": 120, "instruments": {"lead": {}},
        "patterns": {"A": {"lead": "C4 . E4 ."}}, "order": ["A"]})");
    SoundBank bank;
    // The return value is the number of failures, so 0 means both files loaded.
    EXPECT_EQ(bank.load_all(Resources(root_)), 0);
    EXPECT_EQ(bank.clip_names(), std::vector<std::string>{"blip"});
    EXPECT_EQ(bank.track_names(), std::vector<std::string>{"tune"});
    ASSERT_NE(bank.clip("blip"), nullptr);
    // 0.05 s sustain plus 0.05 s decay is 0.1 s, and 0.1 * 44100 = 4410 samples.
    EXPECT_EQ(bank.clip("blip")->size(), 4410u);
    // Four steps of 0.125 s at tempo 120 last 0.5 s, which is 22050 samples.
    EXPECT_EQ(bank.track("tune")->size(), 22050u);
    EXPECT_EQ(bank.clip("tune"), nullptr);  // tracks and clips are apart
}

TEST_F(SoundBankFolder, RenderingInTheBackgroundGivesTheSameSoundsAsOnDemand) {
    write("sounds/blip.json", R"({"wave": "noise", "frequency": 880, "sustain": 0.05, "decay": 0.05})");
    write("sounds/music/tune.json", R"({"tempo": 120, "instruments": {"lead": {}},
        "patterns": {"A": {"lead": "C4 E4 G4 C5"}}, "order": ["A", "A"]})");
    SoundBank on_demand, background;
    ASSERT_EQ(on_demand.load_all(Resources(root_)), 0);
    ASSERT_EQ(background.load_all(Resources(root_)), 0);
    background.render_in_background();
    // Asked for at once, while the worker may be on it: rendered exactly once, the same samples.
    const auto track = background.track("tune");
    ASSERT_NE(track, nullptr);
    // Samples are compared exactly, so rendering may not depend on which thread does it or in what
    // order. The noise clip checks the same for random-looking sound.
    EXPECT_EQ(track->samples, on_demand.track("tune")->samples);
    EXPECT_EQ(background.clip("blip")->samples, on_demand.clip("blip")->samples);
    EXPECT_EQ(background.track("tune"), track);  // the same buffer, not a second render

    // A bank dropped while its worker still renders stops it cleanly.
    SoundBank dropped;
    ASSERT_EQ(dropped.load_all(Resources(root_)), 0);
    dropped.render_in_background();
}

TEST_F(SoundBankFolder, BrokenFilesAreLoggedByNameAndPlayNothing) {
    write("sounds/good.json", "{}");
    write("sounds/typo.json", R"({"frequncy": 300})");
    write("sounds/garbled.json", R"({"frequency": )");
    // 1e300 still fits a double, so the parser takes it and the 60 s limit has to reject it. The
    // 1e999 in the next file overflows a double and fails as JSON already.
    write("sounds/endless.json", R"({"sustain": 1e300})");
    write("sounds/huge.json", R"({"frequency": 1e999})");
    write("sounds/music/tune.json", R"({"tempo": 120, "instruments": {"lead": {}},
        "patterns": {"A": {"lead": "C4 Q4"}}, "order": ["A"]})");
    // Has to exist before load_all so that the messages of the load are captured.
    LogCapture log;
    SoundBank bank;
    // Six files, of which only good.json is valid: the four other clips and the track make 5. One
    // bad file must not stop the rest from loading.
    EXPECT_EQ(bank.load_all(Resources(root_)), 5);
    EXPECT_TRUE(log.contains("sounds/endless.json: sustain: must be at most 60 s"));
    // Column 15 is where the number starts: the brace, the 11 characters of the quoted key, the
    // colon and the space come before it.
    EXPECT_TRUE(log.contains("sounds/huge.json: not valid JSON: line 1, column 15: number overflow"));
    EXPECT_TRUE(log.contains("sounds/typo.json: frequncy: unknown field"));
    EXPECT_TRUE(log.contains("sounds/garbled.json: not valid JSON"));
    EXPECT_TRUE(log.contains("sounds/music/tune.json: patterns.A.lead: step 2: bad note"));
    EXPECT_FALSE(bank.load_clip(Resources(root_), "nowhere"));
    EXPECT_TRUE(log.contains("sounds/nowhere.json: no such sound file"));
    EXPECT_NE(bank.clip("good"), nullptr);
    EXPECT_EQ(bank.clip("typo"), nullptr);
    EXPECT_EQ(bank.clip("nowhere"), nullptr);
    EXPECT_EQ(bank.track("tune"), nullptr);
    // A missing folder counts as one failure rather than as an empty but valid bank.
    EXPECT_EQ(SoundBank().load_all(Resources(root_ / "elsewhere")), 1);
    EXPECT_TRUE(log.contains("no sound folder"));
}

TEST_F(SoundBankFolder, WavHoldsSixteenBitSamples) {
    AudioBuffer buffer;
    buffer.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f};
    ASSERT_TRUE(write_wav(root_ / "out.wav", buffer));
    std::ifstream in(root_ / "out.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header and two bytes a sample: 54 bytes for these five.
    ASSERT_EQ(bytes.size(), 44u + 2 * buffer.samples.size());
    auto u16 = [&](std::size_t at) {
        // Without the unsigned casts a byte of 0x80 or more could be sign-extended where char is
        // signed, and spoil the other half.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes: 46 here.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 2 * buffer.samples.size());
    // Full scale is 32767 both ways, so -1.0 gives -32767 and not -32768. 0.5 * 32767 = 16383.5 is
    // rounded up to 16384, not cut off.
    const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767};  // beyond full scale is clamped
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * i)), expected[i]) << i;
    // The writer reports a missing parent folder by returning false; it does not create it.
    EXPECT_FALSE(write_wav(root_ / "no_such_folder" / "out.wav", buffer));
}

// Screens name their clips and leave the samples to the bank; without a sound
// device the silent backend must still give such a clip the bank's length.
TEST_F(SoundBankFolder, SilentPlaybackTakesNamedClipsLengthsFromTheBank) {
    write("sounds/blip.json", R"({"wave": "sine", "frequency": 880, "sustain": 0.05, "decay": 0.05})");
    auto bank = std::make_shared<SoundBank>();
    ASSERT_EQ(bank->load_all(Resources(root_)), 0);
    HeadlessApp app(core_test::quiet_options());
    install_headless_audio(app.scene()).set_sound_bank(bank);
    auto& source = app.scene().create_object("fx").add_component<AudioSource>();
    // The null buffer leaves the name as the one clue to the clip's length.
    source.play_one_shot({"blip", nullptr});
    app.step_seconds(0.05f);
    EXPECT_TRUE(source.is_playing()) << "a 0.1 s clip";
    // Now 0.15 s in, past the 0.1 s of the clip.
    app.step_seconds(0.1f);
    EXPECT_FALSE(source.is_playing());
}

}  // namespace
