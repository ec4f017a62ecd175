#pragma once
// Headless application for tests and tools: an Engine with Resources and a
// SaveStore registered as scene services, a seeded engine::random(), and input
// injection. Needs no window. Other libraries extend it with free functions that
// take a HeadlessApp& (for example clicking a UI button by path).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"
#include "platform/base/save_store_opening.hpp"
#include "platform/core/engine.hpp"

namespace engine {

class HeadlessApp {
public:
    struct Options {
        std::filesystem::path resources_root = Resources::default_root();
        // Folder for a SQLite save file; in memory when empty.
        std::optional<std::filesystem::path> save_folder;
        std::uint64_t seed = 1;
    };

    HeadlessApp();
    explicit HeadlessApp(Options options);

    [[nodiscard]] Engine& engine() { return engine_; }
    [[nodiscard]] Scene& scene() { return engine_.scene(); }
    [[nodiscard]] Time& time() { return engine_.time(); }
    [[nodiscard]] Input& input() { return engine_.input(); }
    [[nodiscard]] Resources& resources() { return *resources_; }
    [[nodiscard]] SaveStore& save_store() { return *save_store_; }
    // How the save folder's store opened (ok without a save folder).
    [[nodiscard]] StoreHealth store_health() const { return store_health_; }

    static constexpr float default_frame = 1.0f / 60.0f;
    void step_frames(int n, float frame_seconds = default_frame);
    // Whole frames of frame_seconds until at least s real seconds have passed.
    void step_seconds(float s, float frame_seconds = default_frame);

    // Input injection; takes effect in the next stepped frame.
    void press_key(Key k) { input().press(k); }
    void release_key(Key k) { input().release(k); }
    // Press, one frame, release.
    void tap_key(Key k);
    void press_back() { tap_key(Key::escape); }
    void set_joystick(Vec2 v) { input().set_stick(v); }
    void pointer_down(Vec2 screen) { input().pointer_down(screen); }
    void pointer_up(Vec2 screen) { input().pointer_up(screen); }
    // Down, one frame, up at the same point.
    void click(Vec2 screen);
    void pause_app() { input().request_application_pause(true); }
    void resume_app() { input().request_application_pause(false); }

    [[nodiscard]] GameObject* find(std::string_view path) { return scene().find(path); }

private:
    Engine engine_;
    std::shared_ptr<Resources> resources_;
    std::shared_ptr<SaveStore> save_store_;
    StoreHealth store_health_ = StoreHealth::ok;
};

}  // namespace engine
