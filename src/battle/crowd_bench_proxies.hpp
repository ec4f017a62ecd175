#pragma once
// How often the broad phase reworks its tree for the crowd: a proxy goes back into the tree (and
// its pairs are looked up again) whenever its body leaves the fat box Box2D gave it.

#include <box2d/b2_collision.h>

#include <unordered_map>

class b2Fixture;
class b2World;

namespace chipstorm {

// Monster proxies that Box2D's broad phase put back into its tree during a step (each one left
// its fat box, so the tree was changed and its pairs looked up again).
class ProxyMoves {
public:
    void before(const b2World& m_world);
    // Monster proxies whose fat box changed since before().
    [[nodiscard]] int after(const b2World& m_world) const;

private:
    std::unordered_map<const b2Fixture*, b2AABB> fat_;
};

}  // namespace chipstorm
