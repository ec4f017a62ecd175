#pragma once
// Per-frame input state. No device code: the SDL layer or the test harness
// feeds it, game code reads it. "Down" and "up" edges last for the frame in
// which they happened; the frame loop clears them at frame end.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

enum class Key {
    left,
    right,
    up,
    down,
    w,
    a,
    s,
    d,
    escape,  // also the phone's back key
    space,
    enter,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    count
};

struct Pointer {
    int id = 0;
    Vec2 position;      // screen pixels, origin top left
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released this frame
};

class Input {
public:
    // Queries.
    [[nodiscard]] bool key(Key k) const { return keys_[index(k)].held; }
    [[nodiscard]] bool key_down(Key k) const { return keys_[index(k)].down; }
    [[nodiscard]] bool key_up(Key k) const { return keys_[index(k)].up; }
    [[nodiscard]] bool back_down() const { return key_down(Key::escape); }
    // "Horizontal" (A/D, left/right) and "Vertical" (S/W, down/up) in -1..1; when no key is
    // held the gamepad stick answers. Unknown names read 0.
    [[nodiscard]] float axis(std::string_view name) const;
    [[nodiscard]] Vec2 stick() const { return stick_; }

    // The primary pointer (first touch, or the mouse); its position stays after release.
    [[nodiscard]] const Pointer& pointer() const { return primary_; }
    // Every touch that is held or changed this frame.
    [[nodiscard]] const std::vector<Pointer>& touches() const { return touches_; }

    [[nodiscard]] Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }

    // Feeding.
    void press(Key k);
    void release(Key k);
    void set_stick(Vec2 v);
    void pointer_down(Vec2 position, int id = 0);
    void pointer_move(Vec2 position, int id = 0);
    void pointer_up(Vec2 position, int id = 0);
    // The device went to background (true) or came back (false); the frame loop takes it.
    void request_application_pause(bool paused) { pause_request_ = paused; }
    std::optional<bool> take_pause_request();

    // Clears this frame's edges and drops released touches.
    void end_frame();

private:
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    Pointer& touch(int id);
    void refresh_primary();

    std::array<KeyState, static_cast<std::size_t>(Key::count)> keys_{};
    Vec2 stick_;
    std::vector<Pointer> touches_;
    Pointer primary_;
    Vec2 screen_size_{1280.0f, 720.0f};
    std::optional<bool> pause_request_;
};

}  // namespace engine
