#include "platform/physics/box_collider2d.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

void BoxCollider2D::set_size(Vec2 size) {
    size_ = size;
    rebuild();
}

b2Fixture* BoxCollider2D::create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const {
    b2PolygonShape shape;
    const Vec2 c = frame.apply(offset());
    // Box2D cannot hull a flat box (zero size or scale); keep a sliver instead.
    const float hx = std::max(std::fabs(size_.x) * 0.5f * frame.x_axis.length(), b2_linearSlop);
    const float hy = std::max(std::fabs(size_.y) * 0.5f * frame.y_axis.length(), b2_linearSlop);
    const float angle = std::atan2(frame.x_axis.y, frame.x_axis.x);
    // The frame's axes stay perpendicular (rotation, axis scale, mirror), so a
    // mirrored box is the same box: only its centre and turn matter.
    shape.SetAsBox(hx, hy, {c.x, c.y}, angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
