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

b2Fixture* CircleCollider2D::create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const {
    b2CircleShape shape;
    const Vec2 c = frame.apply(offset());
    shape.m_p.Set(c.x, c.y);
    const float scale = std::max(frame.x_axis.length(), frame.y_axis.length());
    shape.m_radius = std::max(radius_ * scale, b2_linearSlop);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
