#include "platform/physics/shot_grid.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_fixture.h>

namespace engine {

namespace {

// Wider than this many cells on a side and a proxy is tested by every lookup instead.
constexpr int grid_max_span = 8;
constexpr int grid_max_side = 1024;

bool finite_box(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) && std::isfinite(b.upperBound.x) &&
           std::isfinite(b.upperBound.y);
}

// Monotonic in d, so a box's cells always include the cells of any box inside it.
int grid_cell_coord(float d, float inv_cell, int count) {
    const float c = d * inv_cell;
    if (!(c >= 0.0f)) return 0;
    if (c >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(c);
}

}  // namespace

void ShotGrid::build(const b2BroadPhase& broad_phase) {
    struct Collect {
        const b2BroadPhase& bp;
        std::vector<Proxy>& out;
        bool QueryCallback(int32 id) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
            out.push_back({bp.GetFatAABB(id), proxy->fixture});
            return true;
        }
    };
    proxies_.clear();
    Collect collect{broad_phase, proxies_};
    // A query's leaves come in the tree's walk order whatever the box, so one walk of it all
    // gives the order of every smaller query.
    b2AABB all;
    all.lowerBound.Set(-FLT_MAX, -FLT_MAX);
    all.upperBound.Set(FLT_MAX, FLT_MAX);
    broad_phase.Query(&collect, all);
    seen_.assign(proxies_.size(), 0);
    lookup_ = 0;
    choose_cells();
    bin();
}

void ShotGrid::choose_cells() {
    wide_.clear();
    binned_.clear();
    b2AABB bounds;
    bounds.lowerBound.SetZero();
    bounds.upperBound.SetZero();
    float size_sum = 0.0f;
    for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
        const b2AABB& fat = proxies_[i].fat;
        if (!finite_box(fat)) {
            wide_.push_back(i);
            continue;
        }
        bounds = binned_.empty() ? fat
                                 : b2AABB{b2Min(bounds.lowerBound, fat.lowerBound),
                                          b2Max(bounds.upperBound, fat.upperBound)};
        size_sum += std::max(fat.upperBound.x - fat.lowerBound.x, fat.upperBound.y - fat.lowerBound.y);
        binned_.push_back(i);
    }
    cols_ = rows_ = 1;
    inv_cell_ = 0.0f;
    origin_ = bounds.lowerBound;
    if (binned_.empty()) return;
    const float n = static_cast<float>(binned_.size());
    const float ext_x = bounds.upperBound.x - bounds.lowerBound.x;
    const float ext_y = bounds.upperBound.y - bounds.lowerBound.y;
    // About a proxy and a half per cell side, and no more cells than a few per proxy.
    float cell = 1.5f * size_sum / n;
    cell = std::max({cell, ext_x / grid_max_side, ext_y / grid_max_side,
                     std::sqrt(ext_x) * std::sqrt(ext_y) / std::sqrt(4.0f * n + 64.0f)});
    if (!(cell > 0.0f) || !std::isfinite(cell)) return;
    inv_cell_ = 1.0f / cell;
    cols_ = std::clamp(static_cast<int>(ext_x * inv_cell_) + 1, 1, grid_max_side + 1);
    rows_ = std::clamp(static_cast<int>(ext_y * inv_cell_) + 1, 1, grid_max_side + 1);
    std::erase_if(binned_, [this](std::uint32_t i) {
        const CellRange r = cells_of(proxies_[i].fat);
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
        const CellRange r = cells_of(proxies_[i].fat);
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) ++cell_start_[static_cast<std::size_t>(y) * cols_ + x];
    }
    std::uint32_t total = 0;
    for (std::uint32_t& s : cell_start_) s = total += s;
    cell_items_.resize(total);
    for (auto it = binned_.rbegin(); it != binned_.rend(); ++it) {
        const CellRange r = cells_of(proxies_[*it].fat);
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                cell_items_[--cell_start_[static_cast<std::size_t>(y) * cols_ + x]] = *it;
    }
}

void ShotGrid::overlapping(const b2AABB& box, std::vector<b2Fixture*>& out) {
    out.clear();
    picked_.clear();
    ++lookup_;
    // The same test as the tree's, so the same proxies pass.
    if (!finite_box(box)) {
        for (std::uint32_t i = 0; i < proxies_.size(); ++i)
            if (b2TestOverlap(proxies_[i].fat, box)) picked_.push_back(i);
    } else {
        for (std::uint32_t i : wide_)
            if (b2TestOverlap(proxies_[i].fat, box)) picked_.push_back(i);
    }
    if (finite_box(box) && !binned_.empty()) {
        const CellRange r = cells_of(box);
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(y) * cols_ + x;
                for (std::uint32_t k = cell_start_[cell]; k < cell_start_[cell + 1]; ++k) {
                    const std::uint32_t i = cell_items_[k];
                    if (seen_[i] == lookup_) continue;
                    seen_[i] = lookup_;
                    if (b2TestOverlap(proxies_[i].fat, box)) picked_.push_back(i);
                }
            }
        }
    }
    std::sort(picked_.begin(), picked_.end());
    for (std::uint32_t i : picked_) out.push_back(proxies_[i].fixture);
}

}  // namespace engine
