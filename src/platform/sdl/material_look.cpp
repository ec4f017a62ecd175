/*
 * Reduces a material's float properties to numbers that plain vertex drawing can use, and builds
 * the separator quads of segmented bars from a step count.
 */
#include "platform/sdl/material_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/material.hpp"

namespace engine {
namespace {

// More separators than this would be a solid smear on any bar.
constexpr int k_max_steps = 512;

}  // namespace

MaterialLook material_look(const Material* material) {
    MaterialLook look;
    if (!material) return look;
    const float fade = clamp01(
        std::max(material->get_float("_FullDistortionFade"), material->get_float("_FullGlowDissolveFade")));
    look.alpha = 1.0f - fade;
    // The glow grows as the sprite fades and is gone with it.
    const float glow = 2.0f * fade * (1.0f - fade);
    // The stronger of flash and glow wins. A fade of 0.25 glows at 0.375, and 0.5 gives the peak
    // of 0.5.
    look.flash = std::max(clamp01(material->get_float("_AddColorFade")), glow);
    const float steps = material->get_float("_Steps");
    // NaN and infinity are caught first and the clamp comes before the cast, since an int could
    // not hold such values.
    look.steps = std::isfinite(steps)
                     ? static_cast<int>(std::clamp(std::round(steps), 0.0f, static_cast<float>(k_max_steps)))
                     : 0;
    return look;
}

std::vector<std::array<Vec2, 4>> step_separators(const std::array<Vec2, 4>& bar, int steps, float width,
                                                 float shown_from, float shown_to) {
    std::vector<std::array<Vec2, 4>> out;
    if (steps < 2 || !(width > 0.0f)) return out;
    const Vec2 along = bar[1] - bar[0];
    const float length = along.length();
    if (length <= 0.0f) return out;
    // Half the width along the bar's own direction, so separators follow a turned bar.
    const Vec2 half = along * (width * 0.5f / length);
    for (int i = 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Four steps give 0.25, 0.5 and 0.75; shown up to 0.5, only the first is drawn, as a
        // separator right on the cut is dropped.
        if (t <= shown_from || t >= shown_to) continue;
        const Vec2 bottom = lerp(bar[0], bar[1], t);
        const Vec2 top = lerp(bar[3], bar[2], t);
        out.push_back({bottom - half, bottom + half, top + half, top - half});
    }
    return out;
}

}  // namespace engine
