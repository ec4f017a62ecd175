// The desktop app on an off-screen window: quitting hides the window, the
// F12 screenshot lands in the data folder and shows the F3 overlay when it is on.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/resources.hpp"
#include "platform/base_temp_dir.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/scene.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace engine {
namespace {

// Presses keys (all in one frame) and then asks to quit, as a player would.
class Script : public ComponentOf<Script> {
public:
    std::vector<SDL_Scancode> keys;
    void update() override {
        ++frames_;
        for (const SDL_Scancode key : frames_ == 1 ? keys : std::vector<SDL_Scancode>{}) {
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.scancode = key;
            down.key.keysym.sym = SDL_GetKeyFromScancode(key);
            SDL_PushEvent(&down);
        }
        if (frames_ == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

private:
    int frames_ = 0;
};

// Run by ctest as one test without the leak check (tests/CMakeLists.txt says why).
class OffscreenApp : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("CHIPSTORM_DATA_DIR", dir.path().c_str(), 1);
        AppOptions options;
        options.resources = Resources::default_root();
        options.size = PixelSize{160, 64};
        options.remember_size = false;
        opened = SdlApp::open(options);
        ASSERT_TRUE(opened.app) << opened.message;
    }

    base_test::TempDir dir;
    AppResult opened;
};

TEST_F(OffscreenApp, QuitHidesTheWindowAtOnce) {
    opened.app->scene().create_object("script").add_component<Script>();
    opened.app->run();
    EXPECT_TRUE(SDL_GetWindowFlags(opened.app->window().window()) & SDL_WINDOW_HIDDEN)
        << "the window stays up while the scene is torn down";
}

TEST_F(OffscreenApp, F12SavesAScreenshotInTheDataFolder) {
    opened.app->scene().create_object("script").add_component<Script>().keys = {SDL_SCANCODE_F12};
    opened.app->run();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "screenshots" / "chipstorm-1.png"));
}

// The frame figures are white on black at the top left; an empty scene has no white.
TEST_F(OffscreenApp, F12ShowsTheF3OverlayOnlyWhenItIsOn) {
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> keys;
        bool overlay;
    };
    const Case cases[] = {
        {"overlay off", {SDL_SCANCODE_F12}, false},
        {"overlay on", {SDL_SCANCODE_F3, SDL_SCANCODE_F12}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path() / "screenshots");
        for (const SDL_Scancode key : c.keys) {
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.scancode = key;
            down.key.keysym.sym = SDL_GetKeyFromScancode(key);
            SDL_PushEvent(&down);
        }
        ASSERT_TRUE(opened.app->frame());
        opened.app->present();
        std::string error;
        const auto shot = read_png(dir.path() / "screenshots" / "chipstorm-1.png", error);
        ASSERT_TRUE(shot) << error;
        bool white = false;
        for (int y = 0; y < shot->height; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                const TextColor p = shot->at(x, y);
                white = white || (p.r > 200 && p.g > 200 && p.b > 200);
            }
        }
        EXPECT_EQ(white, c.overlay);
    }
}

}  // namespace
}  // namespace engine
