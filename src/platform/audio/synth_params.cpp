/*
 * Reads the JSON object of a sound file into SfxParams and stops at the first problem with a
 * SoundFileError. The keys for the whole clip are taken out at the top level, and the remaining
 * ones are gathered into an object that is parsed as the main voice. Layers go through the same
 * voice parser, so a layer accepts the same fields as the main voice and refuses clip keys such as
 * volume. Numeric fields are matched against one table of names and members.
 */
#include "platform/audio/synth_params.hpp"

#include <array>
#include <optional>
#include <utility>

namespace engine {
namespace {

// The pointer to member lets a single loop store a number in whichever field the key names.
struct NumberField {
    const char* name;
    double SfxVoice::*member;
};

// A numeric field can be set from a file only if it has a row here; otherwise its key is refused
// as unknown. Limits are kept apart, by name, in must_not_be_negative and is_time.
constexpr std::array k_number_fields{
    NumberField{"duty", &SfxVoice::duty},
    NumberField{"duty_sweep", &SfxVoice::duty_sweep},
    NumberField{"attack", &SfxVoice::attack},
    NumberField{"sustain", &SfxVoice::sustain},
    NumberField{"punch", &SfxVoice::punch},
    NumberField{"decay", &SfxVoice::decay},
    NumberField{"frequency", &SfxVoice::frequency},
    NumberField{"min_frequency", &SfxVoice::min_frequency},
    NumberField{"slide", &SfxVoice::slide},
    NumberField{"delta_slide", &SfxVoice::delta_slide},
    NumberField{"vibrato_depth", &SfxVoice::vibrato_depth},
    NumberField{"vibrato_rate", &SfxVoice::vibrato_rate},
    NumberField{"arp_ratio", &SfxVoice::arp_ratio},
    NumberField{"arp_time", &SfxVoice::arp_time},
    NumberField{"lowpass", &SfxVoice::lowpass},
    NumberField{"lowpass_sweep", &SfxVoice::lowpass_sweep},
    NumberField{"resonance", &SfxVoice::resonance},
    NumberField{"highpass", &SfxVoice::highpass},
    NumberField{"highpass_sweep", &SfxVoice::highpass_sweep},
    NumberField{"phaser_offset", &SfxVoice::phaser_offset},
    NumberField{"phaser_sweep", &SfxVoice::phaser_sweep},
    NumberField{"repeat", &SfxVoice::repeat},
    NumberField{"gain", &SfxVoice::gain},
    NumberField{"delay", &SfxVoice::delay},
};

[[noreturn]] void fail(std::string_view source, std::string_view where, std::string_view field,
                       std::string_view problem) {
    std::string text{source};
    text += ": ";
    // A problem in a layer reads like "file: layers[0].decay: must not be negative"; with an empty
    // `where` the field follows the file directly.
    if (!where.empty()) {
        text += where;
        text += '.';
    }
    text += field;
    text += ": ";
    text += problem;
    throw SoundFileError(text);
}

double number(const Json& value, std::string_view source, std::string_view where, std::string_view field) {
    if (!value.is_number()) fail(source, where, field, "expected a number");
    return value.get<double>();
}

// Times and frequencies below zero would make no sound or run backwards.
bool must_not_be_negative(std::string_view field) {
    // Fields left out may be signed: a slide of -2 lowers the pitch by two octaves per second.
    return field == "attack" || field == "sustain" || field == "decay" || field == "frequency" ||
           field == "delay" || field == "repeat" || field == "arp_time" || field == "lowpass" ||
           field == "highpass" || field == "min_frequency";
}

bool is_time(std::string_view field) {
    return field == "attack" || field == "sustain" || field == "decay" || field == "delay" ||
           field == "arp_time";
}

// The limit holds for each field by itself, so delay, attack, sustain and decay together can still
// reach 240 s.
constexpr double k_max_seconds = 60.0;

}  // namespace

std::optional<Wave> wave_from_name(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Wave>, 5> names{{
        {"square", Wave::square},
        {"saw", Wave::saw},
        {"sine", Wave::sine},
        {"triangle", Wave::triangle},
        {"noise", Wave::noise},
    }};
    for (const auto& [text, wave] : names) {
        if (text == name) return wave;
    }
    // No exception here, because only the caller knows the file and field to name in the message.
    return std::nullopt;
}

SfxVoice parse_sfx_voice(const Json& json, std::string_view source, std::string_view where) {
    if (!json.is_object()) fail(source, where, "voice", "expected an object");
    // Starts from the defaults of SfxVoice, so a key that is absent keeps its default.
    SfxVoice voice;
    for (const auto& [key, value] : json.items()) {
        if (key == "wave") {
            // Checking the kind before reading keeps the failure a SoundFileError that names the
            // file and field.
            if (!value.is_string()) fail(source, where, key, "expected a wave name");
            auto wave = wave_from_name(value.get<std::string>());
            if (!wave)
                fail(
                    source, where, key,
                    "unknown wave \"" + value.get<std::string>() + "\" (square, saw, sine, triangle, noise)");
            voice.wave = *wave;
            continue;
        }
        bool known = false;
        for (const auto& field : k_number_fields) {
            if (key != field.name) continue;
            double v = number(value, source, where, key);
            if (v < 0 && must_not_be_negative(key)) fail(source, where, key, "must not be negative");
            // A clip is a short effect; an absurd time would allocate without bound.
            if (is_time(key) && v > k_max_seconds) fail(source, where, key, "must be at most 60 s");
            voice.*field.member = v;
            known = true;
            break;
        }
        if (!known) fail(source, where, key, "unknown field");
    }
    return voice;
}

SfxParams parse_sfx_params(const Json& json, std::string_view name, std::string_view source) {
    if (!json.is_object()) fail(source, {}, "(file)", "expected an object");
    SfxParams params;
    params.name = std::string(name);
    // Must start as an object: a file that sets only clip keys leaves it empty, and it still has
    // to pass the object check in parse_sfx_voice to give one default voice.
    Json first = Json::object();
    for (const auto& [key, value] : json.items()) {
        if (key == "volume") {
            params.volume = number(value, source, {}, key);
            if (params.volume < 0 || params.volume > 1) fail(source, {}, key, "must be within 0..1");
        } else if (key == "loop") {
            if (!value.is_boolean()) fail(source, {}, key, "expected true or false");
            params.loop = value.get<bool>();
        } else if (key == "layers") {
            if (!value.is_array()) fail(source, {}, key, "expected a list of voices");
            // The added one is the main voice: two layers make 3 and pass, three make 4 and fail.
            if (value.size() + 1 > k_max_voices)
                fail(source, {}, key, "at most 2 layers beside the main voice");
        } else {
            // Misspelled top-level keys land here too, and the voice parser then reports them as
            // unknown.
            first[key] = value;
        }
    }
    // Replaces the default voice that SfxParams starts with. The main voice comes first and the
    // layers follow in file order; mix_voices derives each voice's noise seed from that position.
    params.voices = {parse_sfx_voice(first, source)};
    if (auto layers = json.find("layers"); layers != json.end()) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            params.voices.push_back(
                parse_sfx_voice((*layers)[i], source, "layers[" + std::to_string(i) + "]"));
        }
    }
    return params;
}

}  // namespace engine
