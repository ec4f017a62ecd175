#pragma once
// Every fixture the physics world creates carries its collider in the user data.

#include <box2d/b2_fixture.h>

#include "platform/physics/collider2d.hpp"

namespace engine {

inline Collider2D& collider_of(b2Fixture& f) {
    return *reinterpret_cast<Collider2D*>(f.GetUserData().pointer);
}

}  // namespace engine
