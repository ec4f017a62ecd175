/*
 * Turns SDL events into calls on the engine's Input and tells the caller when to quit. handle()
 * sends keys, pointers, sticks and focus changes down separate paths; mouse and finger positions
 * are first converted to drawable pixels with the stored sizes, so those must be current. Some
 * state outlasts an event: the last value of each stick axis, the open controllers, and the
 * screenshot request, which waits until it is taken.
 */
#include "platform/sdl/sdl_input.hpp"

#include <cmath>

namespace engine {
namespace {

// Sticks rest a little off centre; below this share of full tilt reads as zero.
constexpr float k_stick_dead_zone = 0.15f;
// Touch ids above the mouse's 0.
constexpr int k_first_touch_id = 1;

}  // namespace

// Scancodes name physical positions, so W, A, S and D keep their places on any keyboard layout.
std::optional<Key> key_for_scancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::left;
        case SDL_SCANCODE_RIGHT:
            return Key::right;
        case SDL_SCANCODE_UP:
            return Key::up;
        case SDL_SCANCODE_DOWN:
            return Key::down;
        case SDL_SCANCODE_W:
            return Key::w;
        case SDL_SCANCODE_A:
            return Key::a;
        case SDL_SCANCODE_S:
            return Key::s;
        case SDL_SCANCODE_D:
            return Key::d;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::escape;
        case SDL_SCANCODE_SPACE:
            return Key::space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::enter;
        case SDL_SCANCODE_0:
            return Key::digit0;
        default:
            break;
    }
    // SDL numbers 1 to 9 in a row with 0 after 9, which is why 0 has its own case. The sum needs
    // Key::digit1 to Key::digit9 to stay consecutive: scancode 3 gives digit1 + 2.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::digit1) + (code - SDL_SCANCODE_1));
    }
    return std::nullopt;
}

Vec2 stick_from_axes(Sint16 x, Sint16 y) {
    // SDL's y grows downwards; the game's "Vertical" grows up.
    Vec2 v{std::max(-1.0f, x / 32767.0f), -std::max(-1.0f, y / 32767.0f)};
    const float len = v.length();
    // The dead zone is a circle, tested on both axes together: 0.1 on each gives a length of 0.14
    // and reads as zero.
    if (len < k_stick_dead_zone) return {};
    // A full diagonal of (1, 1) has length 1.41 and becomes about (0.71, 0.71), so diagonals are
    // no stronger than straight tilts.
    return len > 1.0f ? v / len : v;
}

void SdlInput::set_sizes(PixelSize window, PixelSize drawable) {
    window_ = window;
    drawable_ = drawable;
}

// With a 540 wide window and a 1080 wide drawable, x = 100 becomes 200. A zero window size falls
// back to a ratio of 1 instead of dividing by zero.
Vec2 SdlInput::from_window(int x, int y) const {
    const float sx = window_.width > 0 ? static_cast<float>(drawable_.width) / window_.width : 1.0f;
    const float sy = window_.height > 0 ? static_cast<float>(drawable_.height) / window_.height : 1.0f;
    return {x * sx, y * sy};
}

// SDL gives touch positions as shares of the window from 0 to 1, so the window size plays no part:
// 0.5 of 1080 is 540.
Vec2 SdlInput::from_touch(float x, float y) const {
    return {x * drawable_.width, y * drawable_.height};
}

void SdlInput::pause_app(Input& input, bool paused) const {
    if (follow_focus_) input.request_application_pause(paused);
}

// Keeping 16 bits gives ids from 1 to 65536, which fit an int and cannot meet the mouse's 0.
int SdlInput::touch_id(SDL_FingerID finger) {
    return k_first_touch_id + static_cast<int>(finger & 0xffff);
}

bool SdlInput::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12 &&
                !event.key.repeat)
                screenshot_requested_ = true;
            if (auto key = key_for_scancode(event.key.keysym.scancode)) {
                if (event.type == SDL_KEYDOWN) {
                    input.press(*key);
                } else {
                    input.release(*key);
                }
            }
            break;
        // Touches also arrive as synthetic mouse events; the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.pointer_down(from_window(event.button.x, event.button.y));
            } else {
                input.pointer_up(from_window(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.pointer_move(from_window(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
            input.pointer_down(from_touch(event.tfinger.x, event.tfinger.y),
                               touch_id(event.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            input.pointer_move(from_touch(event.tfinger.x, event.tfinger.y),
                               touch_id(event.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            input.pointer_up(from_touch(event.tfinger.x, event.tfinger.y), touch_id(event.tfinger.fingerId));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, but in the removal event it is an instance id; the map
            // is keyed by the instance id so that removal finds its pad.
            if (GameControllerPtr pad{SDL_GameControllerOpen(event.cdevice.which)}) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
                controllers_.emplace(id, std::move(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controllers_.erase(event.cdevice.which) != 0) {
                // A pad pulled out mid-tilt may send no return to centre, so the stick is zeroed
                // here or the last tilt would persist.
                axis_x_ = axis_y_ = 0;
                input.set_stick({});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            handle_axis(event.caxis, input);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause_app(input, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause_app(input, false);
            break;
        case SDL_WINDOWEVENT:
            handle_window(event.window, input);
            break;
        default:
            break;
    }
    return true;
}

void SdlInput::handle_window(const SDL_WindowEvent& event, Input& input) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            pause_app(input, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            pause_app(input, false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The drawable keeps its ratio to the window across a resize.
            const float ratio =
                window_.width > 0 ? static_cast<float>(drawable_.width) / window_.width : 1.0f;
            // The ratio above must be read before this overwrites the old width. The sizes change
            // at once because pointer events later in the same queue already use the new window,
            // while sync_screen_size() waits for the queue to empty. At ratio 2, a resize to
            // 600x1000 gives 1200x2000.
            window_ = {event.data1, event.data2};
            drawable_ = {static_cast<int>(std::lround(event.data1 * ratio)),
                         static_cast<int>(std::lround(event.data2 * ratio))};
            input.set_screen_size(
                {static_cast<float>(drawable_.width), static_cast<float>(drawable_.height)});
            break;
        }
        default:
            break;
    }
}

// SDL reports one axis per event, so the other's last value is kept to form the whole vector. The
// pair is shared by the open pads, and the latest event wins.
void SdlInput::handle_axis(const SDL_ControllerAxisEvent& event, Input& input) {
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        axis_x_ = event.value;
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        axis_y_ = event.value;
    } else {
        return;
    }
    input.set_stick(stick_from_axes(axis_x_, axis_y_));
}

}  // namespace engine
