#pragma once
// Renders a music track into one seamless loop: tails that ring past the end
// are wrapped onto the start, as they would sound when the track repeats.

#include "platform/audio/audio_buffer.hpp"
#include "platform/audio/music_pattern.hpp"

namespace engine {

AudioBuffer render_music(const MusicPattern& music, int sample_rate = k_sample_rate);

}  // namespace engine
