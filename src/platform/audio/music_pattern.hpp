#pragma once
// A music track as written in a pattern file: instruments made of effect
// parameters, patterns of notes in text, and the order the patterns play in.
//
// Note text, one token per step, separated by spaces: "C4", "F#5", "Bb3" play a
// note, "x" plays the instrument at its own frequency (drums), "-" holds the
// previous note one more step, "." is a rest, "|" only marks bars.

#include "platform/audio/synth_params.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MusicInstrument {
    std::string name;
    SfxParams synth;   // the note sets the main voice's frequency; layers keep their ratio to it
    bool gate = true;  // sustain lasts as long as the note is held; false: the params' own envelope
};

struct MusicNote {
    std::size_t instrument = 0;
    int step = 0;   // from the start of the track
    int steps = 1;  // held length
    int midi = -1;  // -1: a hit at the instrument's own frequency
};

struct MusicPattern {
    std::string name;
    double tempo = 120.0;  // beats per minute
    int steps_per_beat = 4;
    double volume = 0.8;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicNote> notes;  // laid out along the order list
    int total_steps = 0;

    [[nodiscard]] double step_seconds() const { return 60.0 / tempo / steps_per_beat; }
    [[nodiscard]] double seconds() const { return total_steps * step_seconds(); }
    [[nodiscard]] std::size_t length_samples(int sample_rate) const;
};

// Throws SoundFileError naming `source` and the place of the fault.
MusicPattern parse_music_pattern(const Json& json, std::string_view name, std::string_view source);

// MIDI note number of a name such as "C4" (60), "F#5", "Bb3"; -1 when it is not a note.
int midi_from_name(std::string_view name);
double midi_frequency(int midi);

}  // namespace engine
