#pragma once
// What the SDL renderer makes of a material's float properties. There are no
// shaders, so each known property becomes vertex alpha, an additive pass of the
// sprite's white silhouette, or thin separators over a bar:
//   "_AddColorFade" f          -> a white flash of strength f
//   "_FullDistortionFade" f,
//   "_FullGlowDissolveFade" f  -> alpha 1 - f, plus a glow that peaks halfway
//   "_Steps" n                 -> n segments, split by n - 1 separators

#include <array>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

class Material;

struct MaterialLook {
    float alpha = 1.0f;  // multiplies the vertex alpha
    float flash = 0.0f;  // strength of the additive silhouette pass, 0..1
    int steps = 0;       // segments; below 2 draws no separators

    [[nodiscard]] bool plain() const { return alpha >= 1.0f && flash <= 0.0f && steps < 2; }
};

// A null material looks plain.
MaterialLook material_look(const Material* material);

// Screen quads (corners in draw-item order: the bar's start edge is 0-3, its end
// edge 1-2) of the separators between `steps` equal segments, `width` pixels
// wide, kept to the part of the bar from `shown_from` to `shown_to` (0..1).
std::vector<std::array<Vec2, 4>> step_separators(const std::array<Vec2, 4>& bar, int steps, float width,
                                                 float shown_from = 0.0f, float shown_to = 1.0f);

}  // namespace engine
