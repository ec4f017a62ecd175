#include "platform/sdl/texture_repeat.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A runaway scale must not turn one segment into millions of quads.
constexpr float k_max_pieces = 1024.0f;

BatchVertex mix(const BatchVertex& a, const BatchVertex& b, float t) {
    return {lerp(a.position, b.position, t), lerp(a.uv, b.uv, t), lerp(a.color, b.color, t)};
}

}  // namespace

float repeat_span(const std::array<BatchVertex, 4>& quad) {
    return std::max(std::abs(quad[1].uv.x - quad[0].uv.x), 1e-3f);
}

void split_repeats(const std::array<BatchVertex, 4>& quad, std::vector<std::array<BatchVertex, 4>>& out) {
    const float u0 = quad[0].uv.x;
    const float u1 = quad[1].uv.x;
    if (!std::isfinite(u0) || !std::isfinite(u1)) return;
    const float lo = std::min(u0, u1);
    const float hi = std::max(u0, u1);
    const float first = std::floor(lo);
    // A piece ending exactly on a whole u belongs to the copy before it.
    const float last = std::max(first, std::ceil(hi) - 1.0f);
    if (last - first + 1.0f > k_max_pieces || u0 == u1) {
        std::array<BatchVertex, 4> whole = quad;
        for (BatchVertex& v : whole) v.uv.x -= first;
        out.push_back(whole);
        return;
    }
    for (float k = first; k <= last; k += 1.0f) {
        // Positions along the quad (0 at edge 0-3) where this copy starts and ends.
        const float s0 = (std::max(lo, k) - u0) / (u1 - u0);
        const float s1 = (std::min(hi, k + 1.0f) - u0) / (u1 - u0);
        std::array<BatchVertex, 4> piece{mix(quad[0], quad[1], s0), mix(quad[0], quad[1], s1),
                                         mix(quad[3], quad[2], s1), mix(quad[3], quad[2], s0)};
        for (BatchVertex& v : piece) v.uv.x -= k;
        out.push_back(piece);
    }
}

}  // namespace engine
