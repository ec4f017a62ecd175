#pragma once
// The game window and its renderer. Opening never crashes without a display:
// it answers with an error the app can print as one line.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/pixel_size.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace engine {

struct WindowOptions {
    std::string title = "Chipstorm";
    PixelSize default_size{540, 960};  // portrait, half the reference resolution
    std::filesystem::path size_file;   // where the size is remembered; empty: not remembered
    bool vsync = true;
};

enum class WindowError { none, no_display, failed };

class SdlWindow;

struct WindowResult {
    std::unique_ptr<SdlWindow> window;
    WindowError error = WindowError::none;
    std::string message;  // SDL's reason when error != none
};

class SdlWindow {
public:
    static WindowResult open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }
    // Whether presenting waits for the display (never on the software renderer).
    [[nodiscard]] bool vsync() const { return vsync_; }
    // In window coordinates; output_size() is in drawable pixels (larger on high-DPI screens).
    [[nodiscard]] PixelSize size() const;
    [[nodiscard]] PixelSize output_size() const;

    void resize(PixelSize size);
    // Writes the current size to the size file; also done when the window closes.
    bool remember_size() const;

private:
    SdlWindow() = default;

    WindowPtr window_;
    RendererPtr renderer_;
    std::filesystem::path size_file_;
    bool vsync_ = false;
    bool video_ready_ = false;
};

// Why no window can open here, or empty when a display may be there. SDL would
// otherwise probe other back ends first and give a less clear reason.
std::string missing_display_reason();

}  // namespace engine
