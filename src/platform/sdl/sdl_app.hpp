#pragma once
// The desktop program's frame loop: SDL events into the engine's Input, a step
// with the real frame time, the scene drawn and presented. Owns the window,
// the engine, the fonts, the sound and the renderer, and registers the scene
// services the game reads (Resources, TextMeasurer, SpriteSizeProvider,
// AudioBackend, SoundBank).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/frame_stats.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace engine {

class FontLibrary;
class SceneRenderer;
class SdlInput;
class SoundBank;

struct AppOptions {
    std::filesystem::path resources;
    std::optional<PixelSize> size;     // else the remembered or default window size
    bool remember_size = true;         // keep the window size in the data folder
    std::optional<float> fixed_frame;  // step every frame by this instead of the clock
};

struct AppResult;

class SdlApp {
public:
    static AppResult open(const AppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    [[nodiscard]] Engine& engine() { return engine_; }
    [[nodiscard]] Scene& scene() { return engine_.scene(); }
    [[nodiscard]] SdlWindow& window() { return *window_; }
    [[nodiscard]] SceneRenderer& renderer() { return *renderer_; }
    [[nodiscard]] bool sound_on() const { return sound_on_; }

    // Polls events, steps, draws; false once the app should quit. The frame is
    // drawn but not yet presented, so it can still be read back. A frame that
    // comes out as the last one is not drawn again (software renderer), and then
    // present() has nothing to do.
    bool frame();
    void present();
    // Frames until the window closes, paced to Time::target_frame_rate; the
    // window is hidden and the sound stopped as soon as the app is asked to quit.
    void run();
    // The work of every frame run() drew (events, step, draw, present; not the wait), and the
    // time from open() to the first presented frame. F3 shows the figures on screen; F4 logs them
    // and starts them afresh, to time one screen.
    [[nodiscard]] const FrameStats& frame_stats() const { return stats_; }
    [[nodiscard]] double startup_seconds() const { return startup_seconds_; }
    // From the launch of the process: the window open, the first frame presented.
    struct LaunchTimes {
        double window = 0, first_frame = 0;
    };
    [[nodiscard]] const LaunchTimes& launch_times() const { return launch_; }
    // Frames for that many seconds of game time, then writes the window to a PNG.
    bool run_and_capture(float seconds, const std::filesystem::path& png, std::string& error);

private:
    SdlApp() = default;
    [[nodiscard]] float next_frame_seconds();
    void sync_screen_size();
    void close_at_once();
    // F12: the drawn frame into screenshots/ in the data folder.
    void save_screenshot();
    void draw_stats_overlay();
    void count_frame(std::uint64_t start);

    // Declared so that the scene (with the mixer in its services) goes before the
    // fonts it measures with, and everything before the window.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FontLibrary> fonts_;
    Engine engine_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::optional<float> fixed_frame_;
    std::uint64_t last_counter_ = 0;
    PixelSize drawn_size_;
    bool sound_on_ = false;
    FrameStats stats_;
    std::uint64_t opened_counter_ = 0;
    double startup_seconds_ = 0;
    LaunchTimes launch_;
    bool first_frame_counted_ = false;
    bool overlay_ = false;
    bool drawn_ = false;  // the frame drawn and not yet presented
    TexturePtr overlay_text_;
    std::size_t overlay_drawn_at_ = 0;
};

struct AppResult {
    std::unique_ptr<SdlApp> app;
    WindowError error = WindowError::none;
    std::string message;
};

}  // namespace engine
