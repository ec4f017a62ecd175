/*
 * Follows music from JSON text to samples: note names to numbers, patterns and their order to a
 * flat list of notes, and that list to one looping buffer. Most cases build their JSON with one
 * helper that fixes tempo and instruments, and vary just the patterns and the order. Parsing comes
 * first and throws on bad input with the file and the place; rendering takes the parsed result.
 * Step counts are the thread through it all, as they set both note positions and track length.
 */
#include "platform/audio/music_render.hpp"
#include "platform/audio_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace engine;

// 120 beats a minute in quarter-beat steps: 0.125 s, 5512.5 samples a step.
Json song(const Json& patterns, const Json& order) {
    // kick has gate false and a noise wave; its x steps carry no pitch and come out with midi -1.
    return Json{{"tempo", 120},
                {"instruments",
                 {{"lead", {{"wave", "sine"}, {"frequency", 440}, {"attack", 0.0}, {"decay", 0.05}}},
                  {"kick", {{"wave", "noise"}, {"gate", false}, {"sustain", 0.0}, {"decay", 0.1}}}}},
                {"patterns", patterns},
                {"order", order}};
}

MusicPattern parse(const Json& json) {
    return parse_music_pattern(json, "tune", "sounds/music/tune.json");
}

TEST(MusicNotes, NamesReadAsMidiNumbers) {
    // The number is 12 * (octave + 1) plus the semitone: A4 is 60 + 9 = 69. Cb4 drops below its
    // own octave to 59, the same key as B3, and G9 is the top of the MIDI range at 127. A missing
    // octave, an unknown letter or trailing text gives -1.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"B3", 59},  {"Cb4", 59}, {"G9", 127},
        {"C0", 12}, {"H4", -1}, {"C", -1},   {"C#", -1},  {"C4x", -1}, {"x", -1}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(midi_from_name(name), midi) << name;
    EXPECT_NEAR(midi_frequency(69), 440.0, 1e-9);
    EXPECT_NEAR(midi_frequency(60), 261.626, 1e-3);
}

TEST(MusicLayout, OrderTransposesAndHoldsCarryAcrossPatterns) {
    // The bars are not steps, so A has 8 steps and B has 4, and the order makes 8 + 4 + 8 = 20.
    // A+2 plays A two semitones higher from step 12 on: its C4 becomes 62 while the kick stays at
    // -1.
    auto m = parse(song({{"A", {{"lead", "C4 - . E4 | . . . G4"}, {"kick", "x . x . | . . . ."}}},
                         {"B", {{"lead", "- - D4 ."}}}},
                        {"A", "B", "A+2"}));
    EXPECT_EQ(m.total_steps, 20);
    EXPECT_DOUBLE_EQ(m.step_seconds(), 0.125);
    struct Expected {
        std::size_t instrument;
        int step, steps, midi;
    };
    const Expected expected[] = {
        {0, 0, 2, 60},  {0, 3, 1, 64},  {0, 7, 3, 67},  // G4 held into B, which has no kick
        {1, 0, 1, -1},  {1, 2, 1, -1},  {0, 10, 1, 62}, {0, 12, 2, 62},
        {0, 15, 1, 66}, {0, 19, 1, 69}, {1, 12, 1, -1}, {1, 14, 1, -1},
    };
    // With equal counts and distinct entries, finding each expected note below proves the lists
    // match, whatever order the parser leaves them in.
    ASSERT_EQ(m.notes.size(), std::size(expected));
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& n : m.notes)
            found |=
                n.instrument == e.instrument && n.step == e.step && n.steps == e.steps && n.midi == e.midi;
        EXPECT_TRUE(found) << "instrument " << e.instrument << " step " << e.step;
    }
}

struct BadTrack {
    Json json;
    const char* expected;
};

// Googletest calls this to print the parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const BadTrack& c, std::ostream* os) {
    *os << c.expected;
}

class MusicError : public ::testing::TestWithParam<BadTrack> {};

TEST_P(MusicError, NamesTheFileAndThePlace) {
    try {
        parse(GetParam().json);
        FAIL() << "accepted " << GetParam().json.dump();
    } catch (const SoundFileError& e) {
        std::string message = e.what();
        // rfind with position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(message.rfind("sounds/music/tune.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// Takes the JSON by value, so the shared k_fine stays unchanged from case to case.
Json with(Json json, const char* key, Json value) {
    json[key] = std::move(value);
    return json;
}

const Json k_fine = song({{"A", {{"lead", "C4 . . ."}}}}, {"A"});

// Each case has a single fault. Steps in messages count from 1 (H4 is step 3), while order entries
// count from 0 (Z is order[1]).
INSTANTIATE_TEST_SUITE_P(
    Faults, MusicError,
    ::testing::Values(
        BadTrack{with(k_fine, "tempi", 100), "tempi: unknown field"},
        BadTrack{with(k_fine, "tempo", 0), "tempo: expected a positive number"},
        BadTrack{song({{"A", {{"bass", "C4"}}}}, {"A"}), "patterns.A.bass: unknown instrument"},
        BadTrack{song({{"A", {{"lead", "C4 ."}, {"kick", "x . x"}}}}, {"A"}),
                 "3 steps where the pattern has 2"},
        BadTrack{song({{"A", {{"lead", "C4 . H4"}}}}, {"A"}), "patterns.A.lead: step 3: bad note \"H4\""},
        BadTrack{song({{"A", {{"lead", "C4"}}}}, {"A", "Z"}), "order[1]: unknown pattern \"Z\""},
        BadTrack{song({{"A", {{"lead", "C4"}}}}, Json::array()), "order: expected a list"},
        BadTrack{with(k_fine, "instruments", {{"lead", {{"atack", 0.1}}}}),
                 "instruments.lead: atack: unknown field"}));

TEST(MusicRender, LengthIsTheOrderAtTheTempo) {
    auto m =
        parse(song({{"A", {{"lead", "C4 . E4 . G4 . . ."}}}, {"B", {{"kick", "x . . ."}}}}, {"A", "B", "A"}));
    auto track = render_music(m);
    EXPECT_TRUE(track.loop);
    // 8 + 4 + 8 steps are 110250 samples. One step is not a whole number of samples, so rounding
    // each step by itself would make the track drift from this length.
    EXPECT_EQ(track.size(), static_cast<std::size_t>(20 * 5512.5));
    EXPECT_EQ(track.size(), m.length_samples(track.sample_rate));
    EXPECT_NEAR(track.peak(), 0.8, 1e-5);
}

TEST(MusicRender, LoopsWithoutASeam) {
    // A note held through the whole loop: the wrap must continue it, not restart it from silence.
    auto drone = render_music(parse(song({{"A", {{"lead", "Bb3 - - - - - - -"}}}}, {"A"})));
    EXPECT_LE(audio_test::wrap_step(drone.samples), 1.5f * audio_test::largest_step(drone.samples));

    // The last note rings past the end; its tail is heard over the first rests.
    Json ringing = song({{"A", {{"lead", ". . . . . . . C5"}}}}, {"A"});
    // C5 starts on the last of 8 steps, and a decay of 0.5 s carries it well past the end of the 1
    // s loop.
    ringing["instruments"]["lead"]["decay"] = 0.5;
    auto tail = render_music(parse(ringing));
    // The first 2000 samples, about 45 ms, lie in the opening rest, so any sound there has to be
    // the tail folded back from the end.
    std::vector<float> head(tail.samples.begin(), tail.samples.begin() + 2000);
    EXPECT_GT(*std::max_element(head.begin(), head.end()), 0.1f);
}

}  // namespace
