// A battle field holds thousands of sprites, sparks and damage numbers; this
// measures building one frame's draw list for them.

#include <benchmark/benchmark.h>

#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/particle_burst.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

// Only the queue's build is timed. The scene is never stepped, so every round sees the same
// sprites, sparks and texts.
void build_queue(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    engine::Scene scene;
    auto& camera = scene.create_object("camera").add_component<engine::Camera2D>();
    camera.set_screen_size({1080.0f, 1920.0f});
    camera.set_orthographic_size(7.0f);
    engine::GameObject& field = scene.create_object("field");
    // Fills rows of 97 from the bottom up, x from -16 to 15.68 and y from -25 in steps of 0.5. The
    // count decides how high the field reaches: sprite 999 lies at y = -20, sprite 4999 at y =
    // 0.5.
    for (int i = 0; i < sprites; ++i) {
        engine::GameObject& m = scene.create_object("monster", &field);
        // Spread over a field about four views wide, so most are culled.
        m.transform().set_position(
            {static_cast<float>(i % 97) * 0.33f - 16.0f, static_cast<float>(i / 97) * 0.5f - 25.0f, 0.0f});
        auto& r = m.add_component<engine::SpriteRenderer>();
        r.set_sprite("monster/m01");
        // Neighbours get orders 0, 1, 2 in turn, so creation order is not drawing order.
        r.set_sorting_order(i % 3);
    }
    auto& burst = scene.create_object("sparks").add_component<engine::ParticleBurst>();
    burst.settings().max_particles = 200;
    burst.emit(200);
    auto& texts = scene.add_system<engine::CombatText>();
    for (int i = 0; i < 200; ++i) texts.spawn("123", engine::Vec2{0.0f, 0.0f}, "enemy-damage");

    // Kept outside the loop, so one queue is rebuilt each round.
    engine::RenderQueue queue;
    for (auto _ : state) {
        queue.build(scene, camera);
        benchmark::DoNotOptimize(queue.items().data());
    }
    // The size left by the last build, which shows how much survived culling.
    state.counters["drawn"] = static_cast<double>(queue.items().size());
}

BENCHMARK(build_queue)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
