// Any sound or music text: rendered (within the size limits) or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/music_pattern.hpp"
#include "platform/audio/music_render.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/synth_params.hpp"
#include "platform/base/json_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::parse_json_text(text);
    // Text that is not JSON has no value to hand on.
    if (!parsed.value) return 0;
    // The value is tried as an effect and then as music in separate blocks, so a refusal by the
    // first does not skip the second. SoundFileError is the one accepted way to refuse; another
    // exception leaves the function and ends the run as a crash.
    try {
        (void)engine::synthesize_sfx(engine::parse_sfx_params(*parsed.value, "fuzz", "sounds/fuzz.json"));
    } catch (const engine::SoundFileError&) {
    }
    try {
        (void)engine::render_music(
            engine::parse_music_pattern(*parsed.value, "fuzz", "sounds/music/fuzz.json"));
    } catch (const engine::SoundFileError&) {
    }
    return 0;
}
