#pragma once
// The shared lookup of the bodies that run by query, for when they are many (see PhysicsWorld).
// The shots' boxes go in a uniform grid; one walk of Box2D's broad-phase tree over the box that
// holds them all then hands every proxy to the shots whose cells it covers. Each shot gets the
// proxies a tree query of its own box would report, in the same order, since the walk visits
// leaves in the tree's order whatever the box. Nothing is kept between steps, so nothing can go
// stale when the world changes.

#include <cstdint>
#include <span>
#include <vector>

#include <box2d/b2_collision.h>

class b2BroadPhase;
class b2Fixture;

namespace engine {

class Collider2D;

class ShotGrid {
public:
    // Starts a new batch of shots.
    void clear();
    // Adds a shot looking for what overlaps box; shots are numbered in the order they come.
    void add(const b2AABB& box, Collider2D* shot);
    // Walks the tree as it is now, once for the whole batch (a batch may also be looked up
    // shot by shot, without it).
    void find(const b2BroadPhase& broad_phase);

    [[nodiscard]] std::size_t size() const { return shots_.size(); }
    [[nodiscard]] Collider2D* shot(std::size_t i) const { return shots_[i].shot; }
    [[nodiscard]] const b2AABB& box(std::size_t i) const { return shots_[i].box; }
    // The fixture of every proxy whose fat box overlaps shot i's box, in the order of
    // b2BroadPhase::Query (a fixture once per proxy). Valid after find, until the next clear.
    [[nodiscard]] std::span<b2Fixture* const> overlapping(std::size_t i) const {
        return {found_.data() + found_start_[i], found_.data() + found_start_[i + 1]};
    }

private:
    struct Shot {
        b2AABB box;
        Collider2D* shot;
    };
    struct CellRange {
        int x0, y0, x1, y1;
    };
    // A shot as a cell holds it: its box, and its first cell, so a pair is kept in one cell only.
    struct Entry {
        b2AABB box;
        std::uint32_t shot;
        std::uint16_t x0, y0;
    };
    struct Pair {
        std::uint32_t shot;
        b2Fixture* fixture;
    };
    struct Walk;

    void choose_cells();
    [[nodiscard]] CellRange cells_of(const b2AABB& box) const;
    void bin();
    void visit(const b2AABB& fat, void* user_data);
    void gather();

    std::vector<Shot> shots_;
    std::vector<std::uint32_t> wide_;  // too big to bin (or not finite): tried on every proxy
    std::vector<std::uint32_t> binned_;
    std::vector<std::uint32_t> cell_start_;  // cells + 1 offsets into cell_items_
    std::vector<Entry> cell_items_;
    std::vector<Pair> pairs_;                 // in the walk's order
    std::vector<std::uint32_t> found_start_;  // shots + 1 offsets into found_
    std::vector<b2Fixture*> found_;
    b2AABB bounds_{};
    b2Vec2 origin_{0.0f, 0.0f};
    float inv_cell_ = 0.0f;
    int cols_ = 1;
    int rows_ = 1;
    const b2BroadPhase* walked_ = nullptr;
    int top_proxy_ = -1;
};

}  // namespace engine
