#include "platform/sdl/sdl_window.hpp"

#include <cstdlib>

#include "platform/sdl/window_size_store.hpp"

namespace engine {
namespace {

bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

RendererPtr create_renderer(SDL_Window* window, bool vsync) {
    const Uint32 vsync_flag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    for (const Uint32 flags : {SDL_RENDERER_ACCELERATED | vsync_flag, Uint32{SDL_RENDERER_ACCELERATED},
                               SDL_RENDERER_SOFTWARE | vsync_flag, Uint32{SDL_RENDERER_SOFTWARE}}) {
        if (RendererPtr renderer{SDL_CreateRenderer(window, -1, flags)}) return renderer;
    }
    return nullptr;
}

}  // namespace

std::string missing_display_reason() {
#if defined(__linux__) && !defined(__ANDROID__)
    // An explicit driver (e.g. "dummy", "offscreen", "kmsdrm") is SDL's to judge.
    if (!env_set("SDL_VIDEODRIVER") && !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
#endif
    return {};
}

WindowResult SdlWindow::open(const WindowOptions& options) {
    WindowResult result;
    if (std::string reason = missing_display_reason(); !reason.empty()) {
        result.error = WindowError::no_display;
        result.message = std::move(reason);
        return result;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = WindowError::no_display;
        result.message = SDL_GetError();
        return result;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    self->video_ready_ = true;
    self->size_file_ = options.size_file;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer's frame goes to the window as it is (XShm on X11) rather than
    // through a GL texture, which on a machine without a GPU costs more than the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Android's back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    const PixelSize size = options.size_file.empty()
                               ? options.default_size
                               : load_window_size(options.size_file, options.default_size);
    self->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (self->window_) self->renderer_ = create_renderer(self->window_.get(), options.vsync);
    if (!self->window_ || !self->renderer_) {
        result.error = WindowError::failed;
        result.message = SDL_GetError();
        return result;  // self's destructor shuts video down again
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(self->renderer_.get(), &info) == 0) {
        // The software renderer takes the flag but its present never waits for the display,
        // so the frame loop must pace itself (else an unchanged frame spins thousands a second).
        self->vsync_ =
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    result.window = std::move(self);
    return result;
}

SdlWindow::~SdlWindow() {
    if (window_) remember_size();
    renderer_.reset();
    window_.reset();
    if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize SdlWindow::size() const {
    PixelSize s;
    SDL_GetWindowSize(window_.get(), &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::output_size() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_.get(), &s.width, &s.height) != 0) return size();
    return s;
}

void SdlWindow::resize(PixelSize size) {
    SDL_SetWindowSize(window_.get(), size.width, size.height);
}

bool SdlWindow::remember_size() const {
    if (size_file_.empty() || !window_) return false;
    // A maximised or full-screen size is not what the player dragged the window to.
    if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return false;
    return save_window_size(size_file_, size());
}

}  // namespace engine
