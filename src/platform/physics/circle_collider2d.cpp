#include "platform/physics/circle_collider2d.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

namespace engine {

void CircleCollider2D::set_radius(float radius) {
    radius_ = radius;
    rebuild();
}

namespace {

float radius_scale(const Frame2& frame) {
    return std::max(frame.x_axis.length(), frame.y_axis.length());
}

}  // namespace

// A circle only cares where its centre lands and how much it is scaled: turning or
// mirroring it about its centre leaves the fixture as it is.
bool CircleCollider2D::same_shape(const Frame2& a, const Frame2& b) const {
    return nearly_equal(a.apply(offset()), b.apply(offset())) &&
           nearly_equal(radius_scale(a), radius_scale(b));
}

b2Fixture* CircleCollider2D::create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const {
    b2CircleShape shape;
    const Vec2 c = frame.apply(offset());
    shape.m_p.Set(c.x, c.y);
    const float scale = radius_scale(frame);
    shape.m_radius = std::max(radius_ * scale, b2_linearSlop);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
