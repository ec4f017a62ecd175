#include "platform/physics/shot_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_fixture.h>

namespace engine {

namespace {

// Wider than this many cells on a side and a shot is tried on every proxy instead.
constexpr int grid_max_span = 8;
constexpr int grid_max_side = 1024;

bool finite_box(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) && std::isfinite(b.upperBound.x) &&
           std::isfinite(b.upperBound.y);
}

// Monotonic in d, so a box's cells always include the cells of any box inside it, and the cell
// of the larger of two lower bounds is the larger of their cells.
int grid_cell_coord(float d, float inv_cell, int count) {
    const float c = d * inv_cell;
    if (!(c >= 0.0f)) return 0;
    if (c >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(c);
}

}  // namespace

struct ShotGrid::Walk {
    const b2BroadPhase& bp;
    ShotGrid& grid;
    bool QueryCallback(int32 id) {
        grid.top_proxy_ = std::max(grid.top_proxy_, id);
        grid.visit(bp.GetFatAABB(id), bp.GetUserData(id));
        return true;
    }
};

void ShotGrid::clear() {
    shots_.clear();
    pairs_.clear();
    found_.clear();
    found_start_.assign(1, 0);
}

void ShotGrid::add(const b2AABB& box, Collider2D* shot) {
    shots_.push_back({box, shot});
}

void ShotGrid::find(const b2BroadPhase& broad_phase) {
    pairs_.clear();
    choose_cells();
    bin();
    // A query's leaves come in the tree's walk order whatever the box, and a box that holds a
    // shot's box reaches every leaf that shot's own query reaches.
    b2AABB walk = bounds_;
    if (std::any_of(wide_.begin(), wide_.end(),
                    [this](std::uint32_t i) { return !finite_box(shots_[i].box); })) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        walk.lowerBound.Set(-inf, -inf);
        walk.upperBound.Set(inf, inf);
    }
    if (!shots_.empty()) {
        // The walk jumps about the tree's nodes; asking for them in order first turns most of its
        // cache misses into hits. Only a hint: the highest proxy seen last time is in the pool.
        if (&broad_phase == walked_)
            for (int32 id = 0; id <= top_proxy_; ++id) __builtin_prefetch(&broad_phase.GetFatAABB(id));
        walked_ = &broad_phase;
        top_proxy_ = -1;
        Walk w{broad_phase, *this};
        broad_phase.Query(&w, walk);
    }
    gather();
}

void ShotGrid::choose_cells() {
    wide_.clear();
    binned_.clear();
    bool any = false;
    float size_sum = 0.0f;
    for (std::uint32_t i = 0; i < shots_.size(); ++i) {
        const b2AABB& box = shots_[i].box;
        if (!finite_box(box)) {
            wide_.push_back(i);
            continue;
        }
        bounds_ =
            any ? b2AABB{b2Min(bounds_.lowerBound, box.lowerBound), b2Max(bounds_.upperBound, box.upperBound)}
                : box;
        any = true;
        size_sum += std::max(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
        binned_.push_back(i);
    }
    cols_ = rows_ = 1;
    inv_cell_ = 0.0f;
    if (!any) {
        bounds_.lowerBound.SetZero();
        bounds_.upperBound.SetZero();
    }
    origin_ = bounds_.lowerBound;
    if (binned_.empty()) return;
    const float n = static_cast<float>(binned_.size());
    const float ext_x = bounds_.upperBound.x - bounds_.lowerBound.x;
    const float ext_y = bounds_.upperBound.y - bounds_.lowerBound.y;
    // Cells about a shot wide, and about a shot to a cell where they are spread out.
    float cell = size_sum / n;
    cell = std::max({cell, ext_x / grid_max_side, ext_y / grid_max_side,
                     std::sqrt(ext_x) * std::sqrt(ext_y) / std::sqrt(n)});
    if (!(cell > 0.0f) || !std::isfinite(cell)) return;
    inv_cell_ = 1.0f / cell;
    cols_ = std::clamp(static_cast<int>(ext_x * inv_cell_) + 1, 1, grid_max_side + 1);
    rows_ = std::clamp(static_cast<int>(ext_y * inv_cell_) + 1, 1, grid_max_side + 1);
    std::erase_if(binned_, [this](std::uint32_t i) {
        const CellRange r = cells_of(shots_[i].box);
        if (r.x1 - r.x0 < grid_max_span && r.y1 - r.y0 < grid_max_span) return false;
        wide_.push_back(i);
        return true;
    });
}

ShotGrid::CellRange ShotGrid::cells_of(const b2AABB& box) const {
    return {grid_cell_coord(box.lowerBound.x - origin_.x, inv_cell_, cols_),
            grid_cell_coord(box.lowerBound.y - origin_.y, inv_cell_, rows_),
            grid_cell_coord(box.upperBound.x - origin_.x, inv_cell_, cols_),
            grid_cell_coord(box.upperBound.y - origin_.y, inv_cell_, rows_)};
}

void ShotGrid::bin() {
    // Counting sort: each cell's count, then its end, then filled backwards to its start.
    cell_start_.assign(static_cast<std::size_t>(cols_) * rows_ + 1, 0);
    for (std::uint32_t i : binned_) {
        const CellRange r = cells_of(shots_[i].box);
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) ++cell_start_[static_cast<std::size_t>(y) * cols_ + x];
    }
    std::uint32_t total = 0;
    for (std::uint32_t& s : cell_start_) s = total += s;
    cell_items_.resize(total);
    for (auto it = binned_.rbegin(); it != binned_.rend(); ++it) {
        const b2AABB& box = shots_[*it].box;
        const CellRange r = cells_of(box);
        const Entry e{box, *it, static_cast<std::uint16_t>(r.x0), static_cast<std::uint16_t>(r.y0)};
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                cell_items_[--cell_start_[static_cast<std::size_t>(y) * cols_ + x]] = e;
    }
}

void ShotGrid::visit(const b2AABB& fat, void* user_data) {
    b2Fixture* fixture = nullptr;
    const auto pair = [&](std::uint32_t shot) {
        if (!fixture) fixture = static_cast<const b2FixtureProxy*>(user_data)->fixture;
        pairs_.push_back({shot, fixture});
    };
    // The same test as the tree's, so the same proxies pass.
    if (!finite_box(fat)) {
        for (std::uint32_t i = 0; i < shots_.size(); ++i)
            if (b2TestOverlap(fat, shots_[i].box)) pair(i);
        return;
    }
    for (std::uint32_t i : wide_)
        if (b2TestOverlap(fat, shots_[i].box)) pair(i);
    if (binned_.empty() || !b2TestOverlap(fat, bounds_)) return;
    const CellRange r = cells_of(fat);
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y) * cols_ + x;
            for (std::uint32_t k = cell_start_[cell]; k < cell_start_[cell + 1]; ++k) {
                const Entry& e = cell_items_[k];
                // A pair that shares several cells counts in the first of them only.
                if (std::max<int>(r.x0, e.x0) != x || std::max<int>(r.y0, e.y0) != y) continue;
                if (b2TestOverlap(fat, e.box)) pair(e.shot);
            }
        }
    }
}

void ShotGrid::gather() {
    // A stable counting sort by shot keeps each shot's proxies in the walk's order.
    found_start_.assign(shots_.size() + 1, 0);
    for (const Pair& p : pairs_) ++found_start_[p.shot + 1];
    for (std::size_t i = 1; i < found_start_.size(); ++i) found_start_[i] += found_start_[i - 1];
    found_.resize(pairs_.size());
    for (const Pair& p : pairs_) found_[found_start_[p.shot]++] = p.fixture;
    // Each start moved to the next one's: shift back.
    for (std::size_t i = found_start_.size() - 1; i > 0; --i) found_start_[i] = found_start_[i - 1];
    found_start_[0] = 0;
}

}  // namespace engine
