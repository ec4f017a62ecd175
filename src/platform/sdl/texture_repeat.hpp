#pragma once
// SDL_RenderGeometry clamps texture coordinates instead of wrapping them, so a
// strip whose u runs past 0..1 (a scaled or scrolled beam) is cut at every
// whole u into pieces that each map into one copy of the texture.

#include <array>
#include <vector>

#include "platform/sdl/geometry_batch.hpp"

namespace engine {

// The quad's corners in draw-item order: u changes from edge 0-3 to edge 1-2
// and is the same along each of those edges. Pieces are appended to out; a
// quad already inside one copy comes back whole (with u moved into 0..1).
void split_repeats(const std::array<BatchVertex, 4>& quad, std::vector<std::array<BatchVertex, 4>>& out);

// How many copies of the texture the quad spans along u (at least a tiny
// fraction, so sizes divided by it stay finite).
float repeat_span(const std::array<BatchVertex, 4>& quad);

}  // namespace engine
