/*
 * Checks how SDL events become engine input, and how raw gamepad axes become a stick vector. Each
 * fixture test builds an event, pushes it through SDL's queue with deliver, and then reads the
 * Input that the mapper filled. The mapper holds the window and drawable sizes, so set-up must
 * give it those before a position can be checked. The stick test calls its function directly and
 * needs no SDL set-up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/sdl/sdl_input.hpp"

namespace engine {
namespace {

// Events go through SDL's own queue on the dummy video driver, as in the game.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable while the video subsystem starts, so it must be set before the
        // init call. The last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting video can queue events of its own. They are dropped here so that a test's first
        // deliver does not feed them to the mapper.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A high-DPI window: events in window units, Input in drawable pixels.
        mapper.set_sizes({100, 200}, {200, 400});
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    // Pushes the event, then feeds whatever SDL hands back; false when one asked to quit.
    bool deliver(SDL_Event event) {
        // SDL_PushEvent copies the event into the queue and returns 1 on success, 0 when a filter
        // drops it and a negative value on error.
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // Once false, this stays false until the queue is empty. The handle call stands left of
        // the && so that events after a quit still reach the mapper.
        bool running = true;
        SDL_Event out;
        while (SDL_PollEvent(&out)) running = mapper.handle(out, input) && running;
        return running;
    }

    SdlInput mapper;
    Input input;
};

SDL_Event key_event(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
}

// Positions are in window units. A which of SDL_TOUCH_MOUSEID marks the click that SDL makes up
// from a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not in window units as for the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window_event(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

struct KeyCase {
    SDL_Scancode code;
    Key key;
};

TEST_F(SdlInputTest, KeysPressAndReleaseTheirEngineKey) {
    const KeyCase cases[] = {{SDL_SCANCODE_ESCAPE, Key::escape}, {SDL_SCANCODE_AC_BACK, Key::escape},
                             {SDL_SCANCODE_W, Key::w},           {SDL_SCANCODE_LEFT, Key::left},
                             {SDL_SCANCODE_5, Key::digit5},      {SDL_SCANCODE_0, Key::digit0},
                             {SDL_SCANCODE_RETURN, Key::enter}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        deliver(key_event(SDL_KEYDOWN, c.code));
        EXPECT_TRUE(input.key_down(c.key));
        EXPECT_TRUE(input.key(c.key));
        deliver(key_event(SDL_KEYUP, c.code));
        EXPECT_FALSE(input.key(c.key));
        EXPECT_TRUE(input.key_up(c.key));
        // Closes the frame between cases. The first two cases both use escape, so the second
        // presses a key the first has just released.
        input.end_frame();
    }
    EXPECT_FALSE(key_for_scancode(SDL_SCANCODE_F7).has_value());
}

TEST_F(SdlInputTest, MouseAndTouchBecomePointersInDrawablePixels) {
    deliver(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_TRUE(input.pointer().down);
    // The drawable is twice the window on both axes, so (10, 20) becomes (20, 40).
    EXPECT_EQ(input.pointer().position, (Vec2{20.0f, 40.0f}));
    deliver(mouse_button(SDL_MOUSEBUTTONUP, 30, 40));
    EXPECT_TRUE(input.pointer().up);
    EXPECT_EQ(input.pointer().position, (Vec2{60.0f, 80.0f}));
    input.end_frame();

    // A touch arrives both as a finger and as a synthetic mouse click; only the finger counts.
    deliver(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.touches().empty());
    deliver(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    ASSERT_EQ(input.touches().size(), 1u);
    // Fractions scale by the drawable size directly: 0.5 of 200 and 0.25 of 400 are both 100.
    EXPECT_EQ(input.touches()[0].position, (Vec2{100.0f, 100.0f}));
    EXPECT_NE(input.touches()[0].id, 0) << "touches must not share the mouse's id";
    deliver(finger(SDL_FINGERMOTION, 7, 1.0f, 1.0f));
    deliver(finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    EXPECT_TRUE(input.pointer().up);
    EXPECT_EQ(input.pointer().position, (Vec2{200.0f, 400.0f}));
}

struct PauseCase {
    const char* name;
    std::function<SDL_Event()> event;
    bool paused;
};

TEST_F(SdlInputTest, FocusAndBackgroundRequestPauseOrResume) {
    const PauseCase cases[] = {
        {"focus lost", [] { return window_event(SDL_WINDOWEVENT_FOCUS_LOST); }, true},
        {"minimised", [] { return window_event(SDL_WINDOWEVENT_MINIMIZED); }, true},
        {"background",
         [] {
             SDL_Event e{};
             e.type = SDL_APP_WILLENTERBACKGROUND;
             return e;
         },
         true},
        {"focus gained", [] { return window_event(SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(c.event());
        // Comparing with a filled optional makes a missing request fail too, even where the
        // expected value is false.
        EXPECT_EQ(input.take_pause_request(), std::optional<bool>(c.paused));
    }
}

TEST_F(SdlInputTest, ResizeKeepsTheDrawableRatioAndQuitStops) {
    // The event carries window units. The ratio of 2 from set-up is kept, so 300 by 150 gives a
    // 600 by 300 screen, and later clicks scale by the same ratio.
    deliver(window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150));
    EXPECT_EQ(input.screen_size(), (Vec2{600.0f, 300.0f}));
    deliver(mouse_button(SDL_MOUSEBUTTONDOWN, 300, 150));
    EXPECT_EQ(input.pointer().position, (Vec2{600.0f, 300.0f}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(deliver(quit));
}

TEST(GamepadStick, DeadZoneFullTiltAndUpIsPositive) {
    // Both axes are under a tenth of the 32768 range, and the result must be exactly zero, not
    // merely small.
    EXPECT_EQ(stick_from_axes(2000, -1500), Vec2{});
    // SDL's y axis is negative when the stick is pushed up, so the sign is turned over; the lowest
    // raw value must give 1.
    const Vec2 up = stick_from_axes(0, -32768);
    EXPECT_FLOAT_EQ(up.y, 1.0f);
    // Two full axes would have a length of about 1.41; the result is held to 1 and keeps its
    // direction, right and down.
    const Vec2 corner = stick_from_axes(32767, 32767);
    EXPECT_NEAR(corner.length(), 1.0f, 1e-5f);
    EXPECT_GT(corner.x, 0.0f);
    EXPECT_LT(corner.y, 0.0f);
}

}  // namespace
}  // namespace engine
