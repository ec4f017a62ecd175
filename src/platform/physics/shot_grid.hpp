#pragma once
// The shared lookup of the bodies that run by query, for when they are many (see PhysicsWorld).
// Once per step it walks Box2D's broad-phase tree and bins every proxy's fat box in a uniform
// grid; each shot's lookup then reports the proxies a tree query of its box would report, in the
// same order. Nothing is kept between steps, so nothing can go stale when the world changes.

#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

class b2BroadPhase;
class b2Fixture;

namespace engine {

class ShotGrid {
public:
    // Takes the tree as it is now; it must not change until the lookups are done.
    void build(const b2BroadPhase& broad_phase);
    // The fixture of every proxy whose fat box overlaps box, in the order of
    // b2BroadPhase::Query (a fixture once per proxy). out is cleared first.
    void overlapping(const b2AABB& box, std::vector<b2Fixture*>& out);

    [[nodiscard]] std::size_t proxy_count() const { return proxies_.size(); }

private:
    struct Proxy {
        b2AABB fat;
        b2Fixture* fixture;
    };
    struct CellRange {
        int x0, y0, x1, y1;
    };

    void choose_cells();
    [[nodiscard]] CellRange cells_of(const b2AABB& box) const;
    void bin();

    std::vector<Proxy> proxies_;       // in the tree's query order
    std::vector<std::uint32_t> wide_;  // too big to bin (or not finite): tested by every lookup
    std::vector<std::uint32_t> binned_;
    std::vector<std::uint32_t> cell_start_;  // cells + 1 offsets into cell_items_
    std::vector<std::uint32_t> cell_items_;
    std::vector<std::uint32_t> seen_;  // per proxy: the lookup that last picked it
    std::vector<std::uint32_t> picked_;
    std::uint32_t lookup_ = 0;
    b2Vec2 origin_{0.0f, 0.0f};
    float inv_cell_ = 1.0f;
    int cols_ = 1;
    int rows_ = 1;
};

}  // namespace engine
