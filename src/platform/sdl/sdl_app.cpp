/*
 * Builds the window, the scene's services, the renderer, the sound and the input, then drives them
 * one frame at a time. A frame drains SDL's event queue, passes on the current size, steps the
 * engine and draws if something changed; present() then shows what was drawn. run() repeats this
 * until a quit, while run_and_capture() does a set number of frames and reads the last one back
 * before showing it. Both time their work through count_frame(), which feeds the figures for the
 * overlay and the log.
 */
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_device.hpp"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/sound_bank.hpp"
#include "platform/base/log.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"
#include "platform/core/launch_clock.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/sdl/mixer_audio_backend.hpp"
#include "platform/sdl/png_image.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/svg_sprite_sizes.hpp"
#include "platform/ui/sprite_border_table.hpp"

namespace engine {
namespace {

// A longer frame (a drag of the window, a debugger stop) counts as this much.
constexpr float k_longest_frame = 0.25f;

}  // namespace

AppResult SdlApp::open(const AppOptions& options) {
    AppResult result;
    WindowOptions window;
    if (options.size) window.default_size = *options.size;
    // An explicit size leaves size_file empty, so a size chosen for one run neither reads nor
    // overwrites the remembered one.
    if (options.remember_size && !options.size) window.size_file = default_data_dir() / "window.json";
    WindowResult opened = SdlWindow::open(window);
    if (!opened.window) {
        result.error = opened.error;
        result.message = std::move(opened.message);
        return result;
    }
    std::unique_ptr<SdlApp> self(new SdlApp());
    // Read after the window has opened, so startup_seconds_ leaves that part out; launch_ counts
    // from the start of the process instead.
    self->opened_counter_ = SDL_GetPerformanceCounter();
    self->launch_.window = seconds_since_launch();
    self->window_ = std::move(opened.window);
    self->fixed_frame_ = options.fixed_frame;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    Scene& scene = self->scene();
    auto resources = std::make_shared<Resources>(options.resources);
    scene.set_service<Resources>(resources);
    scene.set_service<Device>(std::make_shared<SdlDevice>());

    self->fonts_ = std::make_unique<FontLibrary>();
    // A font failure is logged and the app still opens, so code that draws text must ask ok()
    // first, as draw_stats_overlay() does.
    if (!self->fonts_->ok()) log_error("fonts: " + self->fonts_->error());
    scene.set_service<TextMeasurer>(std::make_shared<FontMeasurer>(*self->fonts_));
    const std::filesystem::path sprites = options.resources / "sprites";
    scene.set_service<SpriteSizeProvider>(std::make_shared<SvgSpriteSizes>(sprites));
    SpriteBorderLoad borders = SpriteBorderTable::load(sprites / "slices.json");
    for (const std::string& line : borders.errors) log_error(line);
    scene.set_service<SpriteBorderProvider>(std::make_shared<SpriteBorderTable>(std::move(borders.table)));
    // The renderer gets plain pointers to the window's SDL renderer and to the fonts, so both are
    // created first and, by member order, destroyed after it.
    self->renderer_ = std::make_unique<SceneRenderer>(self->window_->renderer(), sprites, self->fonts_.get());

    auto bank = std::make_shared<SoundBank>();
    bank->load_all(*resources);
    bank->render_in_background();  // the first frame does not wait for the music
    scene.set_service<SoundBank>(bank);
    self->sound_on_ = install_audio(scene, bank);

    self->input_ = std::make_unique<SdlInput>();
    // Fixed frames are for captures: the same frames whatever the window's focus.
    self->input_->set_follow_focus(!options.fixed_frame);
    // Uses the window, the input and possibly the renderer, so it must follow their creation.
    self->sync_screen_size();
    // Read last, so the loading above does not count as part of the first frame's time.
    self->last_counter_ = SDL_GetPerformanceCounter();
    result.app = std::move(self);
    return result;
}

SdlApp::~SdlApp() {
    input_.reset();  // closes the controllers while their subsystem is up
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Runs after the events and before the step, so the game never steps with a stale size. Input
// conversion needs both the window and the drawable size, while the engine works in drawable
// pixels alone.
void SdlApp::sync_screen_size() {
    const PixelSize drawable = window_->output_size();
    input_->set_sizes(window_->size(), drawable);
    engine_.input().set_screen_size(
        {static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
    // Sprites were rasterised for the old size.
    if (drawable != drawn_size_ && drawn_size_.width > 0) {
        renderer_->sprites().clear();
        renderer_->redraw();
    }
    drawn_size_ = drawable;
}

float SdlApp::next_frame_seconds() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Moved on before the fixed-frame return as well, so the counter stays current in both modes.
    // With the clock, a 16 ms frame steps by 0.016, and a 3 s stall steps by 0.25.
    last_counter_ = now;
    if (fixed_frame_) return *fixed_frame_;
    return std::clamp(static_cast<float>(seconds), 0.0f, k_longest_frame);
}

bool SdlApp::frame() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
            overlay_ = !overlay_;
            renderer_->redraw();  // the overlay lies over the last frame
        }
        // The window system may have lost the window's contents; without a forced draw, an
        // unchanged scene would leave the damage showing.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            renderer_->redraw();
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F4 && !event.key.repeat) {
            log_message("frame-stats: " + FrameStats::describe(stats_.summary()) + "; started afresh");
            stats_.clear();
        }
        // handle() stands first so that events behind a quit are still delivered; once one call
        // returns false, running stays false.
        running = input_->handle(event, engine_.input()) && running;
    }
    sync_screen_size();
    // Also reached after a quit request: the last frame is stepped and drawn, and the caller
    // decides whether to show it.
    engine_.step(next_frame_seconds());
    // An unchanged frame is neither drawn nor presented; the overlay changes as it counts.
    // A shot needs this frame in the back buffer, drawn even when unchanged.
    const bool screenshot = input_->take_screenshot_request();
    if (overlay_ || screenshot) renderer_->redraw();
    drawn_ = renderer_->render_if_changed(scene());
    if (overlay_) draw_stats_overlay();
    // After the overlay, so the shot shows what the window shows.
    if (screenshot) save_screenshot();
    return running;
}

void SdlApp::save_screenshot() {
    const std::filesystem::path dir = default_data_dir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path png;
    // The empty path forces the first pass, then the lowest free number wins: with 1 and 2 on disk
    // the shot becomes 3. A failing exists() returns false and so ends the search.
    for (int n = 1; png.empty() || std::filesystem::exists(png, ec); ++n)
        png = dir / ("chipstorm-" + std::to_string(n) + ".png");
    std::string error;
    const RgbaImage pixels = read_renderer_pixels(window_->renderer());
    // Empty pixels skip write_png(), which leaves error unset; the message then comes from SDL
    // instead.
    if (pixels.empty() || !write_png(png, pixels, error)) {
        log_error("screenshot failed: " + (pixels.empty() ? std::string(SDL_GetError()) : error));
        return;
    }
    log_message("screenshot " + png.string());
}

void SdlApp::present() {
    if (drawn_) SDL_RenderPresent(window_->renderer());
    drawn_ = false;
}

// Called after present(), so the time covers events, step, draw and present. The first call also
// fixes the two startup figures, which later calls leave alone.
void SdlApp::count_frame(std::uint64_t m_start) {
    const std::uint64_t done = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!first_frame_counted_) {
        startup_seconds_ = static_cast<double>(done - opened_counter_) / frequency;
        launch_.first_frame = seconds_since_launch();
    }
    first_frame_counted_ = true;
    stats_.add(static_cast<double>(done - m_start) / frequency);
}

void SdlApp::draw_stats_overlay() {
    // Refreshed twice a second of frames: the text itself must not cost a frame.
    if (!overlay_text_ || stats_.count() >= overlay_drawn_at_ + 30 || stats_.count() < overlay_drawn_at_) {
        overlay_drawn_at_ = stats_.count();
        const std::string text = FrameStats::describe(stats_.summary());
        TTF_Font* font = fonts_ && fonts_->ok() ? fonts_->font(0, 18, false) : nullptr;
        if (!font) return;
        // Shaded text comes with a solid black background, so it stays readable over any scene.
        SurfacePtr surface(TTF_RenderUTF8_Shaded(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 SDL_Color{0, 0, 0, 255}));
        if (!surface) return;
        overlay_text_.reset(SDL_CreateTextureFromSurface(window_->renderer(), surface.get()));
    }
    int w = 0, h = 0;
    SDL_QueryTexture(overlay_text_.get(), nullptr, nullptr, &w, &h);
    const SDL_Rect where{8, 8, w, h};
    SDL_RenderCopy(window_->renderer(), overlay_text_.get(), nullptr, &where);
}

void SdlApp::run() {
    while (true) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        // Leaving here skips present() and count_frame() for the frame that saw the quit.
        if (!frame()) break;
        present();
        count_frame(start);
        const int fps = engine_.time().target_frame_rate();
        if (window_->vsync() || fps <= 0) continue;
        const double spent_ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                                static_cast<double>(SDL_GetPerformanceFrequency());
        // At 60 fps a frame that took 5 ms leaves 11.67 ms and sleeps 11. An overrun gives a
        // negative wait, which the test below must stop before the cast to an unsigned type.
        const double wait_ms = 1000.0 / fps - spent_ms;
        if (wait_ms >= 1.0) SDL_Delay(static_cast<Uint32>(wait_ms));
    }
    close_at_once();
}

void SdlApp::close_at_once() {
    // The game saves every change as it happens, so the player need not watch the
    // teardown: the window and the sound go now, the rest follows unseen.
    if (sound_on_) Mix_Pause(-1);
    SDL_HideWindow(window_->window());
    // Lets SDL process the hide now, since no further frame will poll events during the teardown.
    SDL_PumpEvents();
}

bool SdlApp::run_and_capture(float seconds, const std::filesystem::path& png, std::string& error) {
    const float step = fixed_frame_.value_or(1.0f / 60.0f);
    // Adding 0.5 rounds to the nearest frame: 2 s at 1/60 gives 120. The minimum of 1 means that
    // zero seconds still yields a picture.
    const int frames = std::max(1, static_cast<int>(seconds / step + 0.5f));
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        // A quit ends the run early, and the frame just drawn is still the one captured.
        if (!frame()) break;
        // The last frame is read back before it is presented.
        if (i + 1 < frames) present();
        count_frame(start);
    }
    const RgbaImage pixels = read_renderer_pixels(window_->renderer());
    if (pixels.empty()) {
        error = std::string("cannot read the window: ") + SDL_GetError();
        return false;
    }
    const bool ok = write_png(png, pixels, error);
    present();
    return ok;
}

}  // namespace engine
