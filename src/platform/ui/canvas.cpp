#include "platform/ui/canvas.hpp"

#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"

namespace engine {

float canvas_scale(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    float log_w = std::log2(screen.x / reference.x);
    float log_h = std::log2(screen.y / reference.y);
    return std::exp2(log_w + (log_h - log_w) * clamp01(match));
}

Vec2 Canvas::screen_size() const {
    if (attached())
        if (const Input* in = scene().service<Input>()) return in->screen_size();
    return reference_;
}

float Canvas::scale_factor() const {
    return canvas_scale(screen_size(), reference_, match_);
}

Rect Canvas::rect() const {
    return {Vec2::zero(), screen_size() / scale_factor()};
}

Vec2 Canvas::screen_to_canvas(Vec2 screen) const {
    float s = scale_factor();
    return {screen.x / s, (screen_size().y - screen.y) / s};
}

Vec2 Canvas::canvas_to_screen(Vec2 point) const {
    float s = scale_factor();
    return {point.x * s, screen_size().y - point.y * s};
}

}  // namespace engine
