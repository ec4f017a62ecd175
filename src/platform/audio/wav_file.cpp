/*
 * Writes a clip as a 44-byte WAV header followed by its samples as 16-bit integers. Numbers are
 * split into bytes by hand, low byte first as the format requires, so the result does not depend
 * on the machine's byte order.
 */
#include "platform/audio/wav_file.hpp"

#include "platform/base/log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

// 44100 is 0xAC44 and goes out as 44 AC 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool write_wav(const std::filesystem::path& path, const AudioBuffer& buffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log_error("cannot write " + path.string());
        return false;
    }
    const auto data_bytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(buffer.sample_rate);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header.
    put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data_bytes);
    for (float s : buffer.samples) {
        // Scaling by 32767 keeps both ends in range: -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    if (!out) {
        log_error("cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
