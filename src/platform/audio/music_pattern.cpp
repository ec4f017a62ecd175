/*
 * Turns a track's JSON into a flat list of timed notes. Parsing goes in dependency order: the
 * top-level fields, then the instruments, then the patterns, which refer to instruments by name,
 * and last the order list, which lays the patterns end to end. Notes are validated while patterns
 * are read, so the layout pass can convert them without checking again. A fault found on the way
 * throws with the file and the place in it, and no partial track is returned.
 */
#include "platform/audio/music_pattern.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace engine {
namespace {

[[noreturn]] void fail(std::string_view source, const std::string& where, const std::string& problem) {
    throw SoundFileError(std::string(source) + ": " + where + ": " + problem);
}

// Bar marks are dropped here and take up no time: "C4 - | . x" gives four steps. A "|" counts as a
// mark only when it stands alone between spaces.
std::vector<std::string> split_steps(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start && text.compare(start, i - start, "|") != 0)
            tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

struct OrderEntry {
    std::string pattern;
    int transpose = 0;
};

// "B" or "B+5" / "B-12": a pattern, shifted by semitones.
std::optional<OrderEntry> parse_order_entry(std::string_view text) {
    // The last sign splits the text, so "B-12" gives pattern "B" and -12. A pattern whose own name
    // is "a-b" must be written "a-b+0", as the part after the sign has to be a number.
    auto sign = text.find_last_of("+-");
    if (sign == std::string_view::npos || sign == 0) return OrderEntry{std::string(text), 0};
    int amount = 0;
    auto digits = text.substr(sign + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return OrderEntry{std::string(text.substr(0, sign)), text[sign] == '-' ? -amount : amount};
}

MusicInstrument parse_instrument(const std::string& name, const Json& json, std::string_view source) {
    if (!json.is_object()) fail(source, "instruments." + name, "expected an object");
    MusicInstrument instrument;
    instrument.name = name;
    // Works on a copy so that gate can be taken out before the effect parser sees the fields,
    // leaving the caller's JSON untouched.
    Json synth = json;
    if (auto gate = synth.find("gate"); gate != synth.end()) {
        if (!gate->is_boolean()) fail(source, "instruments." + name + ".gate", "expected true or false");
        instrument.gate = gate->get<bool>();
        synth.erase("gate");
    }
    // Errors inside read as "file: instruments.lead: field: ...".
    instrument.synth = parse_sfx_params(synth, name, std::string(source) + ": instruments." + name);
    return instrument;
}

}  // namespace

int midi_from_name(std::string_view name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int k_semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int semitone = k_semitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    int octave = 0;
    auto digits = name.substr(i);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || octave < 0 ||
        octave > 9)
        return -1;
    // "F#5" gives 12 * 6 + 6 = 78. Accidentals may cross the octave: "Cb4" is 59, the same as
    // "B3". Accepted names yield 11 to 132, so -1 cannot be mistaken for a note.
    return 12 * (octave + 1) + semitone;
}

// Note 69 is A4 at 440 Hz, and every 12 notes double the frequency: 81 gives 880 Hz.
double midi_frequency(int midi) {
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// At tempo 120 with 4 steps per beat a step lasts 0.125 s, so 16 steps make 2 s, or 88200 samples
// at 44100 Hz.
std::size_t MusicPattern::length_samples(int sample_rate) const {
    return static_cast<std::size_t>(std::lround(seconds() * sample_rate));
}

MusicPattern parse_music_pattern(const Json& json, std::string_view name, std::string_view source) {
    if (!json.is_object()) fail(source, "(file)", "expected an object");
    MusicPattern music;
    music.name = std::string(name);
    // Runs before the fields are read, so a misspelt one is reported and not silently replaced by
    // its default.
    for (const auto& [key, value] : json.items()) {
        if (key == "tempo" || key == "volume" || key == "steps_per_beat") {
            if (!value.is_number() || value.get<double>() <= 0)
                fail(source, key, "expected a positive number");
        } else if (key != "instruments" && key != "patterns" && key != "order") {
            fail(source, key, "unknown field");
        }
    }
    music.tempo = json.value("tempo", music.tempo);
    music.volume = std::min(json.value("volume", music.volume), 1.0);
    music.steps_per_beat = json.value("steps_per_beat", music.steps_per_beat);

    // A missing section is treated as an empty one, so both end in the same error.
    const Json& instruments = json.contains("instruments") ? json["instruments"] : Json::object();
    if (!instruments.is_object() || instruments.empty())
        fail(source, "instruments", "expected named instruments");
    // Notes refer to instruments by position in music.instruments; this maps the names used in
    // patterns to those positions.
    std::map<std::string, std::size_t, std::less<>> instrument_index;
    for (const auto& [key, value] : instruments.items()) {
        instrument_index[key] = music.instruments.size();
        music.instruments.push_back(parse_instrument(key, value, source));
    }

    // Each pattern as one list of steps per instrument, all of the same length.
    const Json& patterns = json.contains("patterns") ? json["patterns"] : Json::object();
    if (!patterns.is_object() || patterns.empty()) fail(source, "patterns", "expected named patterns");
    struct Pattern {
        int steps = 0;
        std::vector<std::pair<std::size_t, std::vector<std::string>>> tracks;
    };
    std::map<std::string, Pattern, std::less<>> parsed;
    for (const auto& [pattern_name, tracks] : patterns.items()) {
        const std::string where = "patterns." + pattern_name;
        if (!tracks.is_object()) fail(source, where, "expected instrument: notes");
        Pattern pattern;
        // -1 means no track has been read yet: the first one sets the length that the others must
        // match. A pattern without tracks keeps -1 and is refused below.
        pattern.steps = -1;
        for (const auto& [instrument, text] : tracks.items()) {
            auto found = instrument_index.find(instrument);
            if (found == instrument_index.end()) fail(source, where + "." + instrument, "unknown instrument");
            if (!text.is_string()) fail(source, where + "." + instrument, "expected a text of notes");
            auto steps = split_steps(text.get<std::string>());
            if (pattern.steps >= 0 && static_cast<int>(steps.size()) != pattern.steps)
                fail(source, where + "." + instrument,
                     std::to_string(steps.size()) + " steps where the pattern has " +
                         std::to_string(pattern.steps));
            pattern.steps = static_cast<int>(steps.size());
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const auto& token = steps[s];
                if (token != "." && token != "-" && token != "x" && midi_from_name(token) < 0)
                    fail(source, where + "." + instrument,
                         "step " + std::to_string(s + 1) + ": bad note \"" + token + "\"");
            }
            pattern.tracks.emplace_back(found->second, std::move(steps));
        }
        if (pattern.steps <= 0) fail(source, where, "no steps");
        parsed[pattern_name] = std::move(pattern);
    }

    const Json& order = json.contains("order") ? json["order"] : Json::array();
    if (!order.is_array() || order.empty()) fail(source, "order", "expected a list of pattern names");
    // A note still held at the end of one pattern may go on with "-" in the next.
    std::vector<std::optional<std::size_t>> open(music.instruments.size());
    for (std::size_t o = 0; o < order.size(); ++o) {
        const std::string where = "order[" + std::to_string(o) + "]";
        if (!order[o].is_string()) fail(source, where, "expected a pattern name");
        auto entry = parse_order_entry(order[o].get<std::string>());
        // A malformed entry such as "B+" is looked up as not found, so it ends in the same error
        // as an unknown name.
        auto pattern = entry ? parsed.find(entry->pattern) : parsed.end();
        if (pattern == parsed.end())
            fail(source, where, "unknown pattern \"" + order[o].get<std::string>() + "\"");
        std::vector<bool> playing(music.instruments.size(), false);
        for (const auto& [instrument, steps] : pattern->second.tracks) {
            playing[instrument] = true;
            // With the order "A", "A+5" and the text "C4 - . x", the first pass adds note 60 at
            // step 0 held for 2 steps and a hit at step 3; the second adds note 65 at step 4 and a
            // hit at step 7, for 8 steps in all.
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const auto& token = steps[s];
                const int step = music.total_steps + static_cast<int>(s);
                if (token == ".") {
                    open[instrument].reset();
                } else if (token == "-") {
                    // With no note open, at the start or after a rest, "-" passes as silence.
                    if (open[instrument]) ++music.notes[*open[instrument]].steps;
                } else {
                    // A hit ignores the transposition, so drums sound the same in a shifted
                    // pattern.
                    int midi = token == "x" ? -1 : midi_from_name(token) + entry->transpose;
                    // Kept as an index because a pointer would dangle when notes grows.
                    open[instrument] = music.notes.size();
                    music.notes.push_back({instrument, step, 1, midi});
                }
            }
        }
        // An instrument absent from this pattern rests through it. Its note must be closed, or a
        // "-" in a later pattern would lengthen it by a step that does not follow on from its end.
        for (std::size_t i = 0; i < playing.size(); ++i) {
            if (!playing[i]) open[i].reset();
        }
        // Advances only after all tracks are laid out, as each counts its steps from the same
        // pattern start.
        music.total_steps += pattern->second.steps;
    }
    return music;
}

}  // namespace engine
