#pragma once
// Short bursts of simple particles (hit sparks, explosions, pick-up glints).
// emit() throws particles out from the object's world position; they then live
// in world space, move, slow down, shrink and fade in scaled time, so they
// freeze with the battle when it pauses. Randomness comes from the burst's own
// seeded generator, never from the game's.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/render/color.hpp"
#include "platform/render/renderer.hpp"

namespace engine {

struct ParticleSettings {
    std::string texture;  // sprite name; empty draws plain squares
    float lifetime_min = 0.3f;
    float lifetime_max = 0.6f;
    float speed_min = 1.0f;
    float speed_max = 3.0f;
    float direction_deg = 90.0f;  // centre of the spread, counter-clockwise from +x
    float spread_deg = 360.0f;    // full width of the cone
    float drag = 2.0f;            // per second; velocity falls by exp(-drag * t)
    Vec2 gravity;
    float size_start = 0.2f;
    float size_end = 0.0f;
    Color color_start = Color::white();
    Color color_end = Color::white().with_alpha(0.0f);
    std::size_t max_particles = 128;  // emits beyond this are dropped
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;

    [[nodiscard]] float life_fraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleBurst : public RendererOf<ParticleBurst> {
public:
    explicit ParticleBurst(std::uint64_t seed = 0xb0057) : random_(seed) {}

    [[nodiscard]] ParticleSettings& settings() { return settings_; }
    [[nodiscard]] const ParticleSettings& settings() const { return settings_; }
    void seed(std::uint64_t s) { random_.seed(s); }

    void emit(int count);
    void emit_at(Vec2 world, int count);
    void simulate(float dt);
    void clear() { particles_.clear(); }

    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
    [[nodiscard]] bool alive() const { return !particles_.empty(); }
    [[nodiscard]] Color color_of(const Particle& p) const;
    [[nodiscard]] float size_of(const Particle& p) const;

    void update() override;
    [[nodiscard]] Rect bounds() const override;
    void append_draw_items(RenderQueue& queue, const Camera2D& camera) const override;

private:
    ParticleSettings settings_;
    Random random_;
    std::vector<Particle> particles_;
};

}  // namespace engine
