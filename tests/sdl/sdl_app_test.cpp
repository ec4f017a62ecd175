// The desktop app on an off-screen window: quitting hides the window and the
// F12 screenshot lands in the data folder.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/resources.hpp"
#include "platform/base_temp_dir.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/scene.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace engine {
namespace {

// Presses a key and then asks to quit, as a player would.
class Script : public ComponentOf<Script> {
public:
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    void update() override {
        ++frames_;
        if (frames_ == 1 && key != SDL_SCANCODE_UNKNOWN) {
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.scancode = key;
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
        options.size = PixelSize{64, 64};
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
    opened.app->scene().create_object("script").add_component<Script>().key = SDL_SCANCODE_F12;
    opened.app->run();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "screenshots" / "chipstorm-1.png"));
}

}  // namespace
}  // namespace engine
