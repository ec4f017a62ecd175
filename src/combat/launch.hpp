#pragma once
// Shots leave with an impulse. Their templates are kinematic (triggers only), and a
// kinematic body takes no impulse, so it gets the velocity the impulse would give a
// body of its mass. A pooled shot keeps no push from its last flight.

#include "platform/physics/rigidbody2d.hpp"

namespace chipstorm {

inline void launch(engine::Rigidbody2D& m_body, engine::Vec2 m_impulse) {
    m_body.set_velocity({0, 0});
    if (m_body.body_type() == engine::BodyType::dynamic)
        m_body.apply_impulse(m_impulse);
    else if (m_body.mass() > 0)
        m_body.set_velocity(m_impulse * (1.0f / m_body.mass()));
}

}  // namespace chipstorm
