#pragma once
// 16-bit PCM mono WAV files, so that a designer can listen to a rendered clip.

#include "platform/audio/audio_buffer.hpp"

#include <filesystem>

namespace engine {

// False (and logged) when the file cannot be written.
bool write_wav(const std::filesystem::path& path, const AudioBuffer& buffer);

}  // namespace engine
