/*
 * Gives rendering tests a fixture and a pixel check. A test fills engine.scene(), calls draw() to
 * render it and read the target back, and passes the image with its probes to pixel_is.
 */
#pragma once
// Drawing a scene into a 64x64 software target and checking its pixels.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "sdl/sdl_test_util.hpp"

namespace engine::test {

constexpr TextColor red{255, 0, 0, 255};
constexpr TextColor blue{0, 0, 255, 255};
constexpr TextColor green{0, 255, 0, 255};
constexpr TextColor white{255, 255, 255, 255};
constexpr TextColor dark_red{128, 0, 0, 255};
constexpr TextColor background{0, 0, 0, 255};

struct Probe {
    int x, y;  // screen pixels, y down
    TextColor expected;
};

// The tolerance applies to each channel and includes its limit: with 3, an expected 128 accepts
// 125 to 131. Alpha is not compared.
inline testing::AssertionResult pixel_is(const RgbaImage& image, const Probe& p, int tolerance = 3) {
    const TextColor c = image.at(p.x, p.y);
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(c.r, p.expected.r) && near(c.g, p.expected.g) && near(c.b, p.expected.b)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << p.x << ", " << p.y << ") is " << int{c.r} << "," << int{c.g} << "," << int{c.b}
           << " not " << int{p.expected.r} << "," << int{p.expected.g} << "," << int{p.expected.b};
}

// The scene's screen is the target's size.
class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.renderer) << SDL_GetError();
        engine.input().set_screen_size({64.0f, 64.0f});
    }

    RgbaImage draw() { return draw_with(renderer); }
    // The renderer passed in must draw to this fixture's target, because the pixels are read from
    // there.
    RgbaImage draw_with(SceneRenderer& r) {
        r.render(engine.scene());
        return read_renderer_pixels(target.renderer.get());
    }

    // Keep this order: the renderer takes a pointer from target when it is built, and members are
    // destroyed in reverse, so it goes before the target does.
    OffscreenRenderer target;
    Engine engine;
    SceneRenderer renderer{target.renderer.get(), sdl_fixture(""), nullptr};
};

}  // namespace engine::test
