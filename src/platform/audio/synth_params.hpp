#pragma once
// Parameters of one synthesised effect: up to three voices mixed into one clip.
// Times are seconds, frequencies Hz, slides octaves per second.

#include "platform/base/json.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Wave { square, saw, sine, triangle, noise };

struct SfxVoice {
    Wave wave = Wave::square;
    double duty = 0.5;        // square only: share of the period spent high
    double duty_sweep = 0.0;  // change of duty per second

    double attack = 0.0;
    double sustain = 0.1;
    double punch = 0.0;  // extra level at the start of the sustain, fading to 1
    double decay = 0.2;

    double frequency = 440.0;
    double min_frequency = 20.0;  // slides never go below this
    double slide = 0.0;
    double delta_slide = 0.0;  // change of slide per second

    double vibrato_depth = 0.0;  // fraction of the frequency
    double vibrato_rate = 0.0;

    double arp_ratio = 1.0;  // pitch jump by this factor...
    double arp_time = 0.0;   // ...this long after the start (0: none)

    double lowpass = 0.0;  // cutoff; 0: open
    double lowpass_sweep = 0.0;
    double resonance = 0.0;  // 0..0.95
    double highpass = 0.0;   // cutoff; 0: off
    double highpass_sweep = 0.0;

    double phaser_offset = 0.0;  // milliseconds; 0 with no sweep: off
    double phaser_sweep = 0.0;   // milliseconds per second

    double repeat = 0.0;  // restart pitch, arpeggio and duty this often (0: never)

    double gain = 1.0;   // level in the mix of voices
    double delay = 0.0;  // start within the clip
};

struct SfxParams {
    std::string name;  // seeds the noise, so the same file always renders the same samples
    std::vector<SfxVoice> voices = std::vector<SfxVoice>(1);
    double volume = 0.8;  // peak of the normalised clip
    bool loop = false;
};

inline constexpr std::size_t k_max_voices = 3;

// A sound file that cannot be read; the message names the file and the field.
class SoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every field is optional; an unknown field or a value of the wrong kind throws
// SoundFileError naming `source` and the field.
SfxParams parse_sfx_params(const Json& json, std::string_view name, std::string_view source);
SfxVoice parse_sfx_voice(const Json& json, std::string_view source, std::string_view where = {});

std::optional<Wave> wave_from_name(std::string_view name);

}  // namespace engine
