/*
 * Passes clipboard text and links to SDL, logging SDL's reason when a set or an open fails.
 */
#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>

#include <string>

#include "platform/base/log.hpp"

namespace engine {

void SdlDevice::set_clipboard_text(std::string_view text) {
    // A string_view need not end in a null character, which SDL's C interface requires.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) log_error(std::string("clipboard: ") + SDL_GetError());
}

std::string SdlDevice::clipboard_text() const {
    char* raw = SDL_GetClipboardText();
    std::string text = raw ? raw : "";
    // The caller owns the buffer SDL returned.
    SDL_free(raw);
    return text;
}

bool SdlDevice::open_url(std::string_view url) {
    Device::open_url(url);
    const std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        log_error("cannot open " + copy + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
