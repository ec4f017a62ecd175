/*
 * Spawns particles into one vector, ages and moves them by the frame time, and queues a coloured
 * quad for each one in view. Speed and lifetime are fixed at emission, while drag, gravity, size
 * and colour are read from the settings as they are now, so changing those also affects particles
 * in flight.
 */
#include "platform/render/particle_burst.hpp"

#include <cmath>

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/render_queue.hpp"

namespace engine {

void ParticleBurst::emit(int count) {
    emit_at(transform().position().xy(), count);
}

void ParticleBurst::emit_at(Vec2 world, int count) {
    const ParticleSettings& s = settings_;
    if (particles_.capacity() < s.max_particles) particles_.reserve(s.max_particles);
    for (int i = 0; i < count && particles_.size() < s.max_particles; ++i) {
        // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
        float half = s.spread_deg * 0.5f;
        float angle = s.direction_deg + random_.range(-half, half);
        float speed = random_.range(s.speed_min, s.speed_max);
        float life = random_.range(s.lifetime_min, s.lifetime_max);
        particles_.push_back({world, direction_deg(angle) * speed, 0.0f, life});
    }
}

void ParticleBurst::update() {
    simulate(time().delta_time());
}

void ParticleBurst::simulate(float dt) {
    if (dt <= 0.0f || particles_.empty()) return;
    // The exponential makes drag alone independent of step length: drag 2 over 0.5 s leaves
    // exp(-1), about 37% of the speed, in one step or ten.
    const float damping = std::exp(-settings_.drag * dt);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + settings_.gravity * dt) * damping;
        p.position += p.velocity * dt;
        // kept never passes i, so this overwrites only slots already read. Survivors keep their
        // order, and with it their part order in the queue.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

Color ParticleBurst::color_of(const Particle& p) const {
    return lerp(settings_.color_start, settings_.color_end, p.life_fraction());
}

float ParticleBurst::size_of(const Particle& p) const {
    return engine::lerp(settings_.size_start, settings_.size_end, p.life_fraction());
}

Rect ParticleBurst::bounds() const {
    if (particles_.empty()) return Rect::at(transform().position().xy());
    Rect r = Rect::at(particles_.front().position);
    for (const Particle& p : particles_) r.expand(p.position);
    // Sizes run between start and end, so half the larger one covers a quad centred on the edge.
    return r.inflated(std::max(settings_.size_start, settings_.size_end) * 0.5f);
}

void ParticleBurst::append_draw_items(RenderQueue& queue, const Camera2D& camera) const {
    const Rect view = camera.view_rect();
    for (const Particle& p : particles_) {
        float half = size_of(p) * 0.5f;
        if (half <= 0.0f) continue;
        Rect box = Rect::from_center(p.position, {half * 2.0f, half * 2.0f});
        if (!box.overlaps(view)) continue;
        DrawItem& item = queue.add(*this, DrawKind::particle);
        item.texture = settings_.texture;
        item.corners = box.corners();
        item.uvs = flipped_uvs(false, false);
        item.colors.fill(color_of(p));
    }
}

}  // namespace engine
