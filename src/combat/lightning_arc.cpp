/*
 * Draws a jagged line between two points and hides its object again after show_time.
 */
#include "combat/lightning_arc.hpp"

#include <cmath>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/render/line_renderer.hpp"

namespace chipstorm {

void LightningArc::fire(engine::Vec3 m_from, engine::Vec3 m_to) {
    game_object().set_active(true);
    if (auto* line = game_object().get_component<engine::LineRenderer>()) {
        const engine::Vec2 d = m_to.xy() - m_from.xy();
        const engine::Vec2 side = engine::Vec2{-d.y, d.x}.normalized();
        std::vector<engine::Vec3> points;
        ++shot_;
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / segments;
            // The ends stay unbent so that the arc touches both points exactly; only the five
            // points between them move sideways, by at most jitter.
            const float kink =
                (i == 0 || i == segments) ? 0.0f : std::sin(static_cast<float>(shot_ * 7 + i * 13)) * jitter;
            points.push_back({m_from.x + d.x * t + side.x * kink, m_from.y + d.y * t + side.y * kink, 0});
        }
        line->set_positions(std::move(points));
    }
    // Drops the hide still pending from an earlier shot, which would otherwise cut this arc short.
    cancel_invokes();
    invoke([this] { game_object().set_active(false); }, show_time);
}

}  // namespace chipstorm
