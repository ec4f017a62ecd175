#pragma once
// Told of every Box2D body and fixture the world makes or removes, and of each step just before
// and after Box2D runs it. For tools that keep a twin of the world (the crowd benchmark's bare copy); the
// game registers none. Removal notices come while the body or fixture is still whole.

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsObserver {
public:
    virtual ~PhysicsObserver() = default;
    virtual void body_added(b2Body& body) = 0;
    virtual void body_removing(b2Body& body) = 0;
    // Code switched the body on or off, changed its kind or its fixtures' filter, or (teleported)
    // set its pose, even to the same place: that too can re-insert its proxies. Told in the order
    // it happens, since the broad-phase tree and Box2D's pair search follow that order.
    virtual void body_changed(b2Body& body, bool teleported) = 0;
    // After the owning body has taken the fixture's kind and mass.
    virtual void fixture_added(b2Fixture& fixture) = 0;
    virtual void fixture_removing(b2Fixture& fixture) = 0;
    // Everything code did this step (teleports, one-step velocities) is in the bodies.
    virtual void before_step(float dt) = 0;
    // Right after Box2D's step, before poses go back to the transforms and triggers are told.
    virtual void after_step() {}
};

}  // namespace engine
