#pragma once
// SDL events to engine::Input. Pointer positions are in drawable pixels, the
// space the renderer draws in, so a high-DPI window still hits what it shows.

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/input.hpp"
#include "platform/sdl/pixel_size.hpp"

namespace engine {

// The engine key for a scancode; nullopt for keys the game does not read.
// Escape and Android's back (AC_BACK) are both the back key.
std::optional<Key> key_for_scancode(SDL_Scancode code);

// The gamepad stick's value in -1..1 (y up), zero inside the dead zone.
Vec2 stick_from_axes(Sint16 x, Sint16 y);

struct GameControllerCloser {
    void operator()(SDL_GameController* p) const { SDL_GameControllerClose(p); }
};
using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerCloser>;

class SdlInput {
public:
    // Window size (event coordinates) and drawable size (what Input reports).
    void set_sizes(PixelSize window, PixelSize drawable);

    // Feeds one event; false when it asks the app to quit.
    bool handle(const SDL_Event& event, Input& input);
    // Off: focus and visibility changes do not pause the app (a capture run must
    // not depend on the window manager).
    void set_follow_focus(bool on) { follow_focus_ = on; }
    // F12 went down since the last call: the player wants a screenshot.
    bool take_screenshot_request() { return std::exchange(screenshot_requested_, false); }

private:
    [[nodiscard]] Vec2 from_window(int x, int y) const;
    [[nodiscard]] Vec2 from_touch(float x, float y) const;
    void handle_window(const SDL_WindowEvent& event, Input& input);
    void handle_axis(const SDL_ControllerAxisEvent& event, Input& input);
    static int touch_id(SDL_FingerID finger);
    void pause_app(Input& input, bool paused) const;

    PixelSize window_{540, 960};
    PixelSize drawable_{540, 960};
    bool screenshot_requested_ = false;
    bool follow_focus_ = true;
    Sint16 axis_x_ = 0;
    Sint16 axis_y_ = 0;
    // Opened as they are plugged in.
    std::map<SDL_JoystickID, GameControllerPtr> controllers_;
};

}  // namespace engine
